#include "support/ConsoleFixture.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolTip>

// The labels of the API page that show a controller's text, each with the button whose reply
// fills it. Their size is fixed by the page: a long reply is cut at the label's edge.
const std::pair<const char*, const char*> ReplyLabels[] = {
    {"bDispense", "Escrow"},
    {"bReadMaxCash", "ReadMaxCashValue"},
    {"bVersion", "ReadVersion"},
    {"bSystemMode", "ReadSystemMode"},
    {"bReadSerialNumber", "ReadSerialNumber"},
    {"bReadSystemStatus", "ReadSystemStatus"},
};

class LongReplies : public ConsoleFixture {
protected:
    void SetUp() override
    {
        ConsoleFixture::SetUp();
        screen->show();
        connectPort();
    }

    // The tool tip that shows when the pointer rests on w, as plain text; empty when none shows.
    static QString toolTipOver(QWidget* w)
    {
        QToolTip::hideText(); // a tip goes a moment after it is told to
        QTest::qWaitFor([] { return !QToolTip::isVisible(); });
        const QPoint at = w->rect().center();
        QHelpEvent rest(QEvent::ToolTip, at, w->mapToGlobal(at));
        QApplication::sendEvent(w, &rest);
        return QToolTip::isVisible()
                   ? QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText()
                   : QString();
    }
};

TEST_F(LongReplies, ALabelThatCutsAReplyShowsItWholeAsPlainTextInItsToolTip)
{
    const QString cutAtTheEdge = QStringLiteral("<b>x</b> &amp; <i>") + QString(100, u'Q') +
                                 QStringLiteral("</i>  two spaces");
    struct Case {
        QString reply;
        QString tip; // empty: none
    };
    const Case cases[] = {
        {cutAtTheEdge, cutAtTheEdge},
        {QStringLiteral("V1.07"), {}}, // fits
        {QStringLiteral("V1.07\nrev B\nbuild 3\n2026"),
         QStringLiteral("V1.07\nrev B\nbuild 3\n2026")}, // lines below the label's edge
        {QStringLiteral("<b>1</b>"), {}},                // fits as typed
    };
    for (const auto& [button, name] : ReplyLabels) {
        auto* label = control<QLabel>(name);
        const QSize size = label->size();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + ": " + c.reply.toStdString());
            QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
            reply(replyFrame(c.reply.toLatin1()));
            ASSERT_EQ(label->text(), c.reply);
            EXPECT_EQ(toolTipOver(label), c.tip);
            EXPECT_EQ(label->size(), size);
        }
    }
}
