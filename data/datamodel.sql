-- The schema of a new installation, run by the mysql client inside the
-- freshly created schema zundar on the first login.
SET NAMES utf8;

CREATE TABLE lease (
  地区 CHAR(6) NOT NULL,
  年度 INT NOT NULL,
  编号 INT NOT NULL,
  登记日期 DATE NOT NULL,
  有效日起 DATE,
  有效日止 DATE,
  收费金额 INT NOT NULL DEFAULT 0,
  PRIMARY KEY (地区, 年度, 编号),
  KEY 登记日期 (登记日期)
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

CREATE TABLE leaseout (
  登记编号 CHAR(15) NOT NULL,
  出方名称 VARCHAR(30) NOT NULL,
  出方电话 VARCHAR(20),
  出方性别 ENUM('男','女'),
  出方证件号码 VARCHAR(18),
  出方住址 VARCHAR(60),
  PRIMARY KEY (登记编号)
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

CREATE TABLE leasein (
  登记编号 CHAR(15) NOT NULL,
  承方名称 VARCHAR(30) NOT NULL,
  承方电话 VARCHAR(20),
  承方性别 ENUM('男','女'),
  承方证件号码 VARCHAR(18),
  承方户籍地址 VARCHAR(60),
  承租人数 INT DEFAULT 1,
  PRIMARY KEY (登记编号)
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

CREATE TABLE leasehouse (
  登记编号 CHAR(15) NOT NULL,
  房屋坐落 VARCHAR(60) NOT NULL,
  用途 ENUM('住宅','商业','办公','仓储','其他'),
  房屋结构 ENUM('砖混','框架','砖木','其他'),
  建筑面积 INT,
  房间数 INT DEFAULT 1,
  月租金 INT,
  产权证号 VARCHAR(30),
  PRIMARY KEY (登记编号)
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

CREATE TABLE log (
  日期 DATETIME NOT NULL,
  用户 VARCHAR(40) NOT NULL DEFAULT '',
  描述 VARCHAR(80) NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;
