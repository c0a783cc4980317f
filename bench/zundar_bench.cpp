// Times the query forms on a database of N generated registrations against
// the mysql client running the same statements in batch mode to /dev/null
// (the statement on its standard input),
// and prints the ratios and the peak memory.
//
//   zundar_bench [N] [repetitions] [--reuse]     (N defaults to 100000)
//
// --reuse keeps the data of an earlier run when it has N registrations.
//
// It runs in the program directory (datamodel.sql) against the server that
// MYSQL_UNIX_PORT names, as root with the password ZUNDAR_TEST_ROOT_PASSWORD,
// and DROPS AND RECREATES the schema zundar there. scripts/bench starts a
// private server for it.

#include "app/appSetup.h"
#include "app/mainWindow.h"
#include "app/myDialogs.h"
#include "db/sqlScriptRunner.h"
#include "query/frmSearchLease.h"
#include "query/frmViewLease.h"

#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>

namespace {

const QString kRegion = QStringLiteral("330102");

QString password() {
    return qEnvironmentVariable("ZUNDAR_TEST_ROOT_PASSWORD");
}

// On Linux ru_maxrss is in KiB and is the highest value since the process started, so it never
// falls between steps. RUSAGE_SELF leaves out the mysql client, which runs as a child process.
long peakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Ends the whole run with status 1. Because it never returns, callers such as run() and connect()
// can go straight on after their check.
[[noreturn]] void fail(const QString &what) {
    std::fprintf(stderr, "zundar_bench: %s\n", what.toUtf8().constData());
    std::exit(1);
}

void run(QSqlQuery &query, const QString &sql) {
    if (!query.exec(sql))
        fail(sql + QStringLiteral(": ") + query.lastError().text());
}

// --- generated data ---------------------------------------------------------

class generator {
public:
    // Each draw advances the one engine, so adding or moving a pick() changes everything generated
    // after it.
    explicit generator(unsigned seed) : m_random(seed) {}

    // One surname, then one given-name character in three of ten cases and two in the other seven:
    // pick(10) yields 0 to 9, and 0, 1 and 2 give the short form.
    QString name() {
        static const QString surnames = QStringLiteral(
            "王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾肖田董袁潘于蒋蔡余杜叶"
            "程"
            "苏魏吕丁任沈姚卢姜崔钟谭陆汪范金石廖贾夏韦付方白邹孟熊秦邱江尹薛闫段雷侯龙史陶黎贺顾毛"
            "郝龚邵万钱严覃武戴莫孔向汤");
        static const QString given = QStringLiteral(
            "伟芳娜秀英敏静丽强磊军洋勇艳杰娟涛明超秀兰霞平刚桂英华玉兰萍红建国志强文辉鹏宇浩然子涵"
            "欣怡梓轩雨泽思远佳琪晨阳家豪俊杰一鸣婷婷海燕春梅小龙德华建军永强晓东丽娟淑珍凤英");
        QString text = surnames.at(pick(surnames.size()));
        const int length = pick(10) < 3 ? 1 : 2;
        for (int i = 0; i < length; ++i)
            text += given.at(pick(given.size()));
        return text;
    }

    // Eleven digits: a three-digit prefix and eight random ones. 138 followed by 00012345, for
    // example, contains the term 138000 that main searches for.
    QString phone() {
        static const char *prefixes[] = {"130", "131", "132", "133", "135", "136", "137",
                                         "138", "139", "150", "151", "152", "158", "159",
                                         "186", "187", "188", "189", "177", "199"};
        QString text = QString::fromLatin1(prefixes[pick(int(std::size(prefixes)))]);
        for (int i = 0; i < 8; ++i)
            text += QLatin1Char(char('0' + pick(10)));
        return text;
    }

    // The room number combines floor and door: picks of 4 and 2 give 101 + 400 + 2 = 503, and the
    // largest is 101 + 1900 + 5 = 2006.
    QString address() {
        static const QStringList districts = {"上城区", "拱墅区", "西湖区", "滨江区", "萧山区",
                                              "余杭区", "临平区", "钱塘区", "富阳区", "临安区"};
        static const QStringList roads = {"解放路",   "中山北路", "延安路",   "体育场路",
                                          "凤起路",   "庆春路",   "文三路",   "教工路",
                                          "莫干山路", "湖墅南路", "建国北路", "秋涛路",
                                          "江南大道", "人民路",   "环城东路"};
        return districts.at(pick(districts.size())) + roads.at(pick(roads.size())) +
               QString::number(1 + pick(400)) + QStringLiteral("号") +
               QString::number(1 + pick(30)) + QStringLiteral("幢") +
               QString::number(101 + pick(20) * 100 + pick(6)) + QStringLiteral("室");
    }

    // Eighteen characters: six for the region, four for a year from 1950 to 2004, two each for
    // month and day, three digits and a final character. The day stops at 28 so that it exists in
    // every month. The final character is random, X in one of eleven cases, and not computed from
    // the others.
    QString idNumber() {
        QString text = kRegion + QString::number(1950 + pick(55)) +
                       QStringLiteral("%1").arg(1 + pick(12), 2, 10, QLatin1Char('0')) +
                       QStringLiteral("%1").arg(1 + pick(28), 2, 10, QLatin1Char('0'));
        for (int i = 0; i < 3; ++i)
            text += QLatin1Char(char('0' + pick(10)));
        text += pick(11) == 10 ? QLatin1Char('X') : QLatin1Char(char('0' + pick(10)));
        return text;
    }

    QString gender() { return pick(2) ? QStringLiteral("男") : QStringLiteral("女"); }

    // Repeating an item raises its share: in {120, 120, 120, 80, 200, 300} the 120 is drawn half
    // the time. The list must not be empty, as pick(0) has no valid range.
    template <typename T> T choice(std::initializer_list<T> items) {
        return *(items.begin() + pick(int(items.size())));
    }

    // Both ends of the distribution are inclusive, so the upper bound n - 1 makes the result fit
    // as an index into n items.
    int pick(int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(m_random)); }

private:
    std::mt19937 m_random;
};

// Multi-row INSERTs, each batch one prepared statement.
class batchInserter {
public:
    batchInserter(const QString &table, const QStringList &columns, int rowsPerBatch)
        : m_table(table), m_columns(columns), m_rowsPerBatch(rowsPerBatch) {}

    // The values go into one flat list, so each row must bring exactly as many as there are
    // columns, in the same order.
    void add(const QVariantList &row) {
        m_values += row;
        if (++m_rows == m_rowsPerBatch)
            flush();
    }

    // Sends what has gathered, which makes the last statement shorter: 2500 rows in batches of
    // 1000 go out as 1000, 1000 and 500. The owner has to call this after the last add(), since no
    // destructor does it.
    void flush() {
        if (m_rows == 0)
            return;
        // The placeholder group of one row, (?,?,?) for three columns, repeated below for each
        // gathered row.
        const QString one =
            QLatin1Char('(') +
            QStringList(QVector<QString>(m_columns.size(), QStringLiteral("?")).toList())
                .join(QLatin1Char(',')) +
            QLatin1Char(')');
        QStringList rows;
        for (int i = 0; i < m_rows; ++i)
            rows << one;
        QSqlQuery query(QSqlDatabase::database());
        query.prepare(QStringLiteral("INSERT INTO ") + m_table + QStringLiteral(" (") +
                      m_columns.join(QLatin1Char(',')) + QStringLiteral(") VALUES ") +
                      rows.join(QLatin1Char(',')));
        for (const QVariant &v : qAsConst(m_values))
            query.addBindValue(v);
        if (!query.exec())
            fail(QStringLiteral("insert into ") + m_table + QStringLiteral(": ") +
                 query.lastError().text());
        m_values.clear();
        m_rows = 0;
    }

private:
    QString m_table;
    QStringList m_columns;
    int m_rowsPerBatch;
    int m_rows = 0;
    QVariantList m_values;
};

// Both days are inclusive; main sets them as the start and end of the range in each form.
struct dataRange {
    QDate first;
    QDate last;
};

// Opens the default connection, which the inserters and the main window later look up without a
// name. It starts on the mysql schema because zundar may not exist yet.
void connect() {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"));
    db.setHostName(QStringLiteral("localhost"));
    db.setUserName(QStringLiteral("root"));
    db.setPassword(password());
    db.setDatabaseName(QStringLiteral("mysql"));
    if (!db.open())
        fail(QStringLiteral("cannot connect: ") + db.lastError().text());
}

// The number of registrations an earlier run left, or -1.
int existingRegistrations() {
    // Without the schema or the table the statement fails and gives -1. That cannot equal N, since
    // main has already refused values below 1, so the database is then built afresh.
    QSqlQuery query(QSqlDatabase::database());
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM zundar.lease")) || !query.next())
        return -1;
    return query.value(0).toInt();
}

void createSchema() {
    QSqlDatabase db = QSqlDatabase::database();
    QSqlQuery query(db);
    run(query, QStringLiteral("DROP DATABASE IF EXISTS zundar"));
    run(query, QStringLiteral(
                   "CREATE DATABASE zundar DEFAULT CHARACTER SET utf8 COLLATE utf8_general_ci"));
    const sqlScriptRunner runner(QStringLiteral("localhost"), QStringLiteral("root"), password(),
                                 QStringLiteral("zundar"));
    const sqlScriptRunner::result r = runner.run(QStringLiteral("datamodel.sql"));
    if (!r.ok)
        fail(QStringLiteral("datamodel.sql: ") + r.errorText);
    // A new database name takes effect only when the connection is opened again. The handle shares
    // the default connection, so the inserters then find it on zundar.
    db.close();
    db.setDatabaseName(QStringLiteral("zundar"));
    if (!db.open())
        fail(QStringLiteral("cannot open zundar: ") + db.lastError().text());
}

const int kYears = 6;

// January 1 five years back, so that the range touches kYears calendar years with the current one
// included: a day in 2012 gives 2007-01-01.
QDate firstDate(const QDate &today) {
    return QDate(today.year() - kYears + 1, 1, 1);
}

// N registrations spread evenly over the years up to today, every one with
// its four rows.
dataRange fillDatabase(int n, const QDate &today) {
    generator gen(20120601u);
    const QDate first = firstDate(today);
    const qint64 days = first.daysTo(today) + 1;
    // All four inserters get one row per round and hold 1000, so their full batches go out in the
    // same round, lease first.
    batchInserter lease(QStringLiteral("lease"),
                        {"地区", "年度", "编号", "登记日期", "有效日起", "有效日止", "收费金额"},
                        1000);
    batchInserter out(QStringLiteral("leaseout"),
                      {"登记编号", "出方名称", "出方电话", "出方性别", "出方证件号码", "出方住址"},
                      1000);
    batchInserter in(QStringLiteral("leasein"),
                     {"登记编号", "承方名称", "承方电话", "承方性别", "承方证件号码",
                      "承方户籍地址", "承租人数"},
                     1000);
    batchInserter house(
        QStringLiteral("leasehouse"),
        {"登记编号", "房屋坐落", "用途", "房屋结构", "建筑面积", "房间数", "月租金", "产权证号"},
        1000);
    QSqlDatabase::database().transaction();
    QMap<int, int> running;
    // The day offset i * days / n runs from 0 to at most days - 1, so no date lies after today.
    // The product needs 64 bits: with a million rows and 2190 days it reaches 2,189,997,810,
    // beyond a 32-bit int.
    for (int i = 0; i < n; ++i) {
        // Dates ascend with i, so that running numbers follow the dates.
        const QDate date = first.addDays(qint64(i) * days / n);
        const int year = date.year();
        // A year met for the first time starts from 0 in the map, so its first registration gets
        // number 1.
        const int number = ++running[year];
        // Year and number share one decimal value with five digits for the number: 2012 and 7 give
        // 201200007, and with the region in front 330102201200007. The other three tables carry
        // this text as their link to the lease.
        const QString registration = kRegion + QString::number(year * 100000 + number);
        // The lease starts 0 to 14 days after its registration and ends the day before its
        // anniversary, for example 2012-03-10 to 2013-03-09.
        const QDate from = date.addDays(gen.pick(15));
        lease.add({kRegion, year, number, date, from, from.addYears(1).addDays(-1),
                   gen.choice({120, 120, 120, 80, 200, 300})});
        out.add(
            {registration, gen.name(), gen.phone(), gen.gender(), gen.idNumber(), gen.address()});
        in.add({registration, gen.name(), gen.phone(), gen.gender(), gen.idNumber(), gen.address(),
                1 + gen.pick(5)});
        // Areas run from 30 to 199, rents from 500 to 6400 in steps of 100, and certificate
        // numbers from 10000000 to 99999998, so they always have eight digits.
        house.add(
            {registration, gen.address(),
             gen.choice({QStringLiteral("住宅"), QStringLiteral("住宅"), QStringLiteral("商业"),
                         QStringLiteral("办公"), QStringLiteral("仓储"), QStringLiteral("其他")}),
             gen.choice({QStringLiteral("砖混"), QStringLiteral("框架"), QStringLiteral("砖木"),
                         QStringLiteral("其他")}),
             30 + gen.pick(170), 1 + gen.pick(5), 500 + gen.pick(60) * 100,
             QStringLiteral("杭房权证字第%1号").arg(10000000 + gen.pick(89999999))});
    }
    // Sends the rows left below a full batch, before the commit; when n is a multiple of 1000
    // these calls do nothing.
    lease.flush();
    out.flush();
    in.flush();
    house.flush();
    if (!QSqlDatabase::database().commit())
        fail(QStringLiteral("commit: ") + QSqlDatabase::database().lastError().text());
    // Refreshes the index statistics after the bulk load, so that the optimizer does not plan the
    // timed queries from figures gathered before it.
    QSqlQuery analyze(QSqlDatabase::database());
    run(analyze, QStringLiteral("ANALYZE TABLE lease, leaseout, leasein, leasehouse"));
    return {first, today};
}

// --- the mysql client -------------------------------------------------------

class client {
public:
    // The password reaches the client in an option file readable by its owner, not in the
    // arguments, where process listings would show it. The file lasts as long as this object.
    client() {
        m_optionFile.setAutoRemove(true);
        if (!m_optionFile.open())
            fail(QStringLiteral("cannot write the client's option file"));
        m_optionFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        m_optionFile.write(sqlScriptRunner::optionFileContents(password()));
        // The file stays open, so the text must leave the buffer before the client reads the file
        // by its name.
        m_optionFile.flush();
    }

    // Seconds for one run of the statement, output to /dev/null. The
    // statement goes in on standard input: arguments would reach the
    // client in the locale's encoding (GB18030), the schema's names are
    // UTF-8.
    double time(const QString &sql) {
        QTemporaryFile script;
        if (!script.open())
            fail(QStringLiteral("cannot write the client's script"));
        script.write(sql.toUtf8() + ";\n");
        // Closing writes the buffer out; the file itself stays until script goes out of scope,
        // after the client has finished.
        script.close();
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardInputFile(script.fileName());
        const QStringList args{QStringLiteral("--defaults-extra-file=") + m_optionFile.fileName(),
                               QStringLiteral("-u"),
                               QStringLiteral("root"),
                               QStringLiteral("-h"),
                               QStringLiteral("localhost"),
                               QStringLiteral("--default-character-set=utf8mb4"),
                               QStringLiteral("--batch"),
                               QStringLiteral("zundar")};
        // The measured time covers starting the client, connecting and fetching all rows, but not
        // writing the script.
        QElapsedTimer timer;
        timer.start();
        process.start(sqlScriptRunner::clientProgram(), args);
        // The limit is ten minutes. A client that could not be started also ends here, as
        // waitForFinished then returns false.
        if (!process.waitForFinished(600000) || process.exitCode() != 0)
            fail(QStringLiteral("mysql client failed: ") +
                 QString::fromLocal8Bit(process.readAllStandardError()));
        return double(timer.nsecsElapsed()) / 1e9;
    }

private:
    QTemporaryFile m_optionFile;
};

// The statement as the client gets it: each "?" replaced by a literal.
// Only for the benchmark's own trusted values (dates, patterns without
// quotes).
QString withLiterals(QString sql, const QVariantList &values) {
    // Each round fills the first "?" still left, so the values must come in the order of the
    // placeholders: the first >=? becomes >='2007-01-01', and the next round finds the second.
    for (const QVariant &v : values) {
        const int at = sql.indexOf(QLatin1Char('?'));
        const QString literal = v.type() == QVariant::Date
                                    ? v.toDate().toString(QStringLiteral("yyyy-MM-dd"))
                                    : v.toString();
        sql.replace(at, 1, QLatin1Char('\'') + literal + QLatin1Char('\''));
    }
    return sql;
}

// The fastest of several runs of a step; `prepare` runs untimed before each.
double best(int repetitions, const std::function<void()> &step,
            const std::function<void()> &prepare = {}) {
    // Larger than any real time, so the first run replaces it; main keeps repetitions at 1 or
    // more.
    double fastest = 1e300;
    for (int i = 0; i < repetitions; ++i) {
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        step();
        fastest = std::min(fastest, double(timer.nsecsElapsed()) / 1e9);
    }
    return fastest;
}

// One line of the final table. Times are in seconds; the peak is that of the whole process up to
// this step, so it includes what earlier steps needed.
struct row {
    QString what;
    long rows;
    double form;
    double mysql;
    long peakKb;
};

} // namespace

int main(int argc, char **argv) {
    // The platform is chosen when QApplication is constructed, so the variable must be set before
    // that.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setupApplication();
    myDialogs::setScripted(true);

    QStringList args = app.arguments();
    // Removing the flag leaves only the positional arguments, so it may stand anywhere on the
    // command line.
    const bool reuse = args.removeAll(QStringLiteral("--reuse")) > 0;
    // Text that is no number converts to 0 and ends in the usage message below; for the
    // repetitions it is raised to 1 instead.
    const int n = args.size() > 1 ? args.at(1).toInt() : 100000;
    const int repetitions = args.size() > 2 ? std::max(1, args.at(2).toInt()) : 3;
    if (n <= 0)
        fail(QStringLiteral("usage: zundar_bench [N] [repetitions]"));
    if (!QFile::exists(QStringLiteral("datamodel.sql")))
        fail(QStringLiteral("run me in the program directory (datamodel.sql)"));

    QElapsedTimer total;
    total.start();
    connect();
    QSqlQuery today(QSqlDatabase::database());
    run(today, QStringLiteral("SELECT CURDATE()"));
    today.next();
    // With reused data the range still comes from the server's current date, and the row check
    // after the browse requires all n registrations to lie within it.
    dataRange range{firstDate(today.value(0).toDate()), today.value(0).toDate()};
    if (reuse && existingRegistrations() == n) {
        std::printf("reusing %d registrations\n", n);
    } else {
        createSchema();
        range = fillDatabase(n, range.last);
        std::printf("generated %d registrations from %s to %s in %.1f s\n", n,
                    qPrintable(range.first.toString(Qt::ISODate)),
                    qPrintable(range.last.toString(Qt::ISODate)), double(total.elapsed()) / 1000);
    }

    // Logged in as the program does it: the default connection on mysql,
    // then afterLogin.
    {
        QSqlDatabase db = QSqlDatabase::database();
        db.close();
        db.setDatabaseName(QStringLiteral("mysql"));
        if (!db.open())
            fail(db.lastError().text());
    }
    mainWindow window;
    window.afterLogin(QStringLiteral("zundar"));
    window.resize(1280, 900);
    window.show();
    client mysql;
    QList<row> rows;

    // Browse, every field, the whole range.
    auto *view = new frmViewLease(&window);
    window.addForm(view);
    view->rangeStart()->setDate(range.first);
    view->rangeEnd()->setDate(range.last);
    // Statement and dates are taken from the form, so that the client is timed on the form's own
    // query.
    const QString browseSql = withLiterals(view->browseStatement(),
                                           {view->rangeStart()->date(), view->rangeEnd()->date()});
    const double browseClient = best(repetitions, [&] { mysql.time(browseSql); });
    // A fresh form's browse: the grid starts empty.
    const double browseForm = best(
        repetitions, [&] { view->viewButton()->click(); },
        [&] { view->resultGrid()->setRowCount(0); });
    // Preparation runs only before a click, so the grid still holds the last browse. A wrong count
    // would make the times incomparable.
    if (view->resultGrid()->rowCount() != n)
        fail(QStringLiteral("the browse listed %1 rows, not %2")
                 .arg(view->resultGrid()->rowCount())
                 .arg(n));
    rows.append({QStringLiteral("browse, all fields"), view->resultGrid()->rowCount(), browseForm,
                 browseClient, peakRssKb()});
    std::printf("  browse grid: %ld rows x %d columns\n", long(view->resultGrid()->rowCount()),
                view->resultGrid()->columnCount());
    // Browsing again first drops the cells of the last browse.
    const double rebrowseForm = best(1, [&] { view->viewButton()->click(); });
    // The client has no grid to replace, so its first browse time serves again here.
    rows.append({QStringLiteral("browse again (replaces grid)"), view->resultGrid()->rowCount(),
                 rebrowseForm, browseClient, peakRssKb()});

    // Fee total of the range.
    const QString sumSql = withLiterals(
        QStringLiteral("SELECT SUM(`收费金额`) FROM lease WHERE `登记日期`>=? AND `登记日期`<=?"),
        {range.first, range.last});
    const double sumClient = best(repetitions, [&] { mysql.time(sumSql); });
    const double sumForm = best(repetitions, [&] { view->sumPriceButton()->click(); });
    std::printf("  fee total: %s\n", myDialogs::lastDialog().text.toUtf8().constData());
    rows.append({QStringLiteral("fee total"), 1, sumForm, sumClient, peakRssKb()});

    // Export of the browse grid; the client's counterpart writes the same
    // rows as text.
    QTemporaryDir dir;
    const QString exportPath = dir.filePath(QStringLiteral("mydata.csv"));
    const double exportForm = best(repetitions, [&] {
        // The reply is pushed inside the step because each repetition needs its own.
        myDialogs::pushReply(exportPath);
        view->exportButton()->click();
    });
    if (!QFileInfo::exists(exportPath))
        fail(QStringLiteral("the export wrote no file"));
    std::printf("  export file: %lld bytes\n", QFileInfo(exportPath).size());
    rows.append({QStringLiteral("export (vs browse in client)"), view->resultGrid()->rowCount(),
                 exportForm, browseClient, peakRssKb()});
    // Releases the browse cells before the searches; the recorded peak stays.
    view->resultGrid()->setRowCount(0);

    // Keyword search over the whole range: a common surname.
    auto *search = new frmSearchLease(&window);
    window.addForm(search);
    search->rangeStart()->setDate(range.first);
    search->rangeEnd()->setDate(range.last);
    const QString keyword = QStringLiteral("张");
    search->keywordEditor()->setText(keyword);
    QVariantList binds;
    // withLiterals takes the values by reference, so it sees the filled list whichever argument is
    // evaluated first. Passed by value, the list could be copied while still empty.
    const QString searchSql = withLiterals(search->searchStatement(keyword, &binds), binds);
    const double searchClient = best(repetitions, [&] { mysql.time(searchSql); });
    const double searchForm = best(
        repetitions, [&] { search->searchButton()->click(); },
        [&] { search->resultGrid()->setRowCount(0); });
    rows.append({QStringLiteral("keyword search (surname)"), search->resultGrid()->rowCount(),
                 searchForm, searchClient, peakRssKb()});

    // Six digits: number ends or telephones contain.
    const QString digits = QStringLiteral("138000");
    search->keywordEditor()->setText(digits);
    const QString digitsSql = withLiterals(search->searchStatement(digits, &binds), binds);
    const double digitsClient = best(repetitions, [&] { mysql.time(digitsSql); });
    const double digitsForm = best(
        repetitions, [&] { search->searchButton()->click(); },
        [&] { search->resultGrid()->setRowCount(0); });
    rows.append({QStringLiteral("keyword search (6 digits)"), search->resultGrid()->rowCount(),
                 digitsForm, digitsClient, peakRssKb()});

    std::printf("\nN = %d, best of %d runs\n", n, repetitions);
    std::printf("%-30s %8s %10s %10s %7s %10s\n", "step", "rows", "form s", "mysql s", "ratio",
                "peak MiB");
    // A ratio above 1 means the form was slower: 0.9 s against 0.6 s prints 1.50.
    for (const row &r : qAsConst(rows))
        std::printf("%-30s %8ld %10.3f %10.3f %7.2f %10.1f\n", r.what.toUtf8().constData(), r.rows,
                    r.form, r.mysql, r.form / r.mysql, double(r.peakKb) / 1024);
    std::printf("peak resident memory: %.1f MiB\n", double(peakRssKb()) / 1024);
    return 0;
}
