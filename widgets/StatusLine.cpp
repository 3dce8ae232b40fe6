#include "widgets/StatusLine.h"

#include <QAccessibleWidget>

namespace {

// A status bar named as the widget is named; its text is its description, read as it stands.
class StatusLineAccessible : public QAccessibleWidget {
public:
    explicit StatusLineAccessible(StatusLine* line)
        : QAccessibleWidget(line, QAccessible::StatusBar)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description) return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* statusLineFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("StatusLine") && object && object->isWidgetType())
        return new StatusLineAccessible(static_cast<StatusLine*>(object));
    return nullptr;
}

} // namespace

StatusLine::StatusLine(const QString& text, QWidget* parent) : QLabel(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(statusLineFactory);
        return true;
    }();
    Q_UNUSED(installed);
    // Status texts carry file names, controller texts and reasons from the system.
    setTextFormat(Qt::PlainText);
    QLabel::setText(text);
}

void StatusLine::setText(const QString& text)
{
    if (text == QLabel::text()) return;
    QLabel::setText(text);
    // A label announces a new text only while it has no name of its own; this line keeps its name.
    QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}
