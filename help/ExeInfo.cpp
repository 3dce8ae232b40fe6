/*
 * Reads the running executable's file version once, as UTF-8, when constructed.
 */
#include "help/ExeInfo.h"

#include "help/FileVersion.h"

ExeInfo::ExeInfo(QObject* parent)
    : QObject(parent), fileVersion_(QString::fromUtf8(executableFileVersion()))
{
}
