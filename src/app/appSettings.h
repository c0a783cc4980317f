#pragma once

#include <QSettings>
#include <QString>

#include <memory>

// The settings file ZUNDAR.ini beside the executable, INI format, GB18030.
// Every reader and writer takes a fresh object, uses the keys it needs and
// drops it at once, so that each write reaches the disk straight away and
// never overwrites keys that another form wrote meanwhile.
std::unique_ptr<QSettings> appSettings();

// Where that file lives: the executable's folder, whatever the working
// directory is.
QString settingsFilePath();
