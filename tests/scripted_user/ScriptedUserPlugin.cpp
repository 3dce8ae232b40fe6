#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGenericPlugin>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cstdio>

// A user for a console running in a process of its own: loaded as Qt input plugin
// ("tunewright-user:PORT" in QT_QPA_GENERIC_PLUGINS), it types PORT into "COM Port", ticks
// "ACTIVE Serial Port" and prints "Connected" once the status bar says so. A test then stops
// the process from outside.

namespace {

class ScriptedUser : public QObject {
public:
    ScriptedUser(const QString& port, QObject* parent) : QObject(parent), port_(port)
    {
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, &ScriptedUser::step);
        timer->start(50);
    }

private:
    template <typename W> static W* find(const char* name)
    {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* w = top->findChild<W*>(QString::fromLatin1(name))) return w;
        }
        return nullptr;
    }

    void say(const QString& text)
    {
        std::printf("%s\n", qPrintable(text));
        std::fflush(stdout);
    }

    void step()
    {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) {
                say(QStringLiteral("Error: ") + box->text());
                box->close();
            }
        }
        auto* selector = find<QComboBox>("nrDeviceBox1");
        auto* active = find<QCheckBox>("CommON1");
        auto* status = find<QLabel>("PortStatus");
        if (!selector || !active || !status || !selector->isVisible()) return;
        if (!typed_) {
            selector->lineEdit()->selectAll();
            QTest::keyClicks(selector->lineEdit(), port_);
            QTest::keyClick(selector->lineEdit(), Qt::Key_Return);
            QTest::mouseClick(active, Qt::LeftButton);
            typed_ = true;
        } else if (!told_ && status->text() == QLatin1String("Connected")) {
            say(QStringLiteral("Connected"));
            told_ = true;
        }
    }

    QString port_;
    bool typed_ = false;
    bool told_ = false;
};

} // namespace

class ScriptedUserPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "ScriptedUser.json")
public:
    QObject* create(const QString& key, const QString& script) override
    {
        if (key != QLatin1String("tunewright-user")) return nullptr;
        return new ScriptedUser(script, nullptr); // the application deletes it
    }
};

#include "ScriptedUserPlugin.moc"
