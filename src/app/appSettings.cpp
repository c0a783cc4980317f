/*
 * Opens the INI file named after the application beside the executable, so the application name
 * must be set beforehand.
 */
#include "app/appSettings.h"

#include <QCoreApplication>

QString settingsFilePath() {
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') +
           QCoreApplication::applicationName() + QStringLiteral(".ini");
}

std::unique_ptr<QSettings> appSettings() {
    auto settings = std::make_unique<QSettings>(settingsFilePath(), QSettings::IniFormat);
    settings->setIniCodec("gb18030");
    return settings;
}
