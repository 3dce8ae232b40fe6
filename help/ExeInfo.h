#pragma once

#include <QObject>
#include <QString>

// Version information of the running executable, read once when the object is created.
class ExeInfo : public QObject {
    Q_OBJECT

public:
    explicit ExeInfo(QObject* parent = nullptr);

    // The file version string; empty when the executable carries none.
    QString FileVersion() const { return fileVersion_; }

private:
    const QString fileVersion_;
};
