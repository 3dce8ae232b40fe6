#include "help/ExeInfo.h"

#include "help/FileVersion.h"

TExeInfo::TExeInfo(QObject* parent)
    : QObject(parent), fileVersion_(QString::fromUtf8(executableFileVersion()))
{
}
