#pragma once

#include <QTextCodec>

// Gives the running application its identity, its locale and its codecs.
// Called right after the application object exists, before any window.
void setupApplication();

// The GB18030 codec that every file and every account name of the program
// is written in.
QTextCodec *gb18030();
