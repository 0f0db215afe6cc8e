// The window as a user drives it: focus and keys, the OK button, the error
// boxes of failed requests, and the locale change.
#include "gui_test_support.h"
#include "main_window.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdlib>

namespace {

using Texts = std::array<const char*, 8>;

const Texts SpurGear{"30", "3", "20", "0", "0.05", "0", "-0.1", "-0.2"};
const QStringList SpurGearResults{"32.2579", "4", "-0.1063", "-0.1756", "32.1516", "32.0823"};

std::array<QLineEdit*, 8> Inputs(TForm1& f)
{
    return {f.Edit1, f.Edit2, f.Edit3, f.Edit4, f.Edit5, f.Edit6, f.Edit7, f.Edit8};
}
std::array<QLineEdit*, 6> Results(TForm1& f)
{
    return {f.Edit9, f.Edit10, f.Edit11, f.Edit12, f.Edit13, f.Edit14};
}

void Enter(TForm1& form, const Texts& texts)
{
    const auto inputs = Inputs(form);
    for (std::size_t i = 0; i < texts.size(); ++i)
        inputs[i]->setText(QString::fromUtf8(texts[i]));
}

QStringList ResultTexts(TForm1& form)
{
    QStringList texts;
    for (QLineEdit* box : Results(form))
        texts << box->text();
    return texts;
}

// What the calculation itself delivers for these texts, result by result.
QStringList Expected(const Texts& texts)
{
    QStringList results;
    gearspan::TInputTexts views;
    for (std::size_t i = 0; i < texts.size(); ++i)
        views[i] = texts[i];
    try {
        gearspan::CalculateFromTexts(views, [&](int, std::string_view text) {
            results << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        });
    } catch (const gearspan::Exception&) {
    }
    return results;
}

QString FocusName()
{
    return QApplication::focusWidget() != nullptr ? QApplication::focusWidget()->objectName() : QString();
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        form_ = std::make_unique<TForm1>(106);
        form_->show();
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }
    void cleanup() { form_.reset(); }

    void startsWithTheStoredTextsAndTheFocusInEdit1()
    {
        QCOMPARE(FocusName(), QStringLiteral("Edit1"));
        QStringList texts;
        for (QLineEdit* box : Inputs(*form_))
            texts << box->text();
        QCOMPARE(texts, QStringList({"", "", "20", "0", "0", "0", "", ""}));
        QCOMPARE(ResultTexts(*form_), QStringList(6, QString()));
        QVERIFY(!form_->Button1->autoDefault());
        QVERIFY(!form_->Button1->isDefault());
        // Every box is editable, framed and takes texts of any length.
        const QString longText(100000, u'7');
        for (QLineEdit* box : form_->ClientArea->findChildren<QLineEdit*>()) {
            QVERIFY(!box->isReadOnly() && box->hasFrame());
            box->setText(longText);
            QCOMPARE(box->text().size(), longText.size());
        }
    }

    void tabOrderWrapsBothWays()
    {
        const QStringList order{"Edit1", "Edit2",  "Edit3",  "Button1", "Edit4",  "Edit6",  "Edit7", "Edit8",
                                "Edit5", "Edit9",  "Edit10", "Edit11",  "Edit12", "Edit13", "Edit14"};
        QStringList forward{FocusName()};
        for (int i = 0; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            forward << FocusName();
        }
        QCOMPARE(forward, order + QStringList{"Edit1"});

        QStringList backward{FocusName()};
        for (int i = 0; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
            backward << FocusName();
        }
        QStringList reversed(order.rbegin(), order.rend());
        QCOMPARE(backward, QStringList{"Edit1"} + reversed);
    }

    void keyboardEntrySelectsTheWholeTextAMouseClickDoesNot()
    {
        QTest::keyClick(form_->Edit1, Qt::Key_Tab);
        QTest::keyClick(form_->Edit2, Qt::Key_Tab);
        QCOMPARE(FocusName(), QStringLiteral("Edit3"));
        QCOMPARE(form_->Edit3->selectedText(), QStringLiteral("20"));
        QTest::keyClicks(form_->Edit3, "15");
        QCOMPARE(form_->Edit3->text(), QStringLiteral("15"));

        QTest::keyClick(form_->Edit3, Qt::Key_Tab, Qt::ShiftModifier);
        QTest::keyClick(form_->Edit2, Qt::Key_Tab);
        QCOMPARE(form_->Edit3->selectedText(), QStringLiteral("15"));

        QTest::mouseClick(form_->Edit4, Qt::LeftButton, {}, QPoint(40, 10));
        QCOMPARE(FocusName(), QStringLiteral("Edit4"));
        QVERIFY(!form_->Edit4->hasSelectedText());
    }

    void onlyTheFocusedButtonComputesOnEnterOrSpace()
    {
        BoxWatcher boxes;
        Enter(*form_, SpurGear);
        form_->Edit8->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form_->Edit8, Qt::Key_Return);
        QTest::keyClick(form_->Edit8, Qt::Key_Enter);
        QTest::keyClick(form_->Edit8, Qt::Key_Escape);
        QCOMPARE(ResultTexts(*form_), QStringList(6, QString()));
        QCOMPARE(FocusName(), QStringLiteral("Edit8"));
        QCOMPARE(form_->Edit8->text(), QStringLiteral("-0.2"));
        QVERIFY(form_->isVisible());

        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
            for (QLineEdit* box : Results(*form_))
                box->clear();
            form_->Button1->setFocus(Qt::TabFocusReason);
            QTest::keyClick(form_->Button1, key);
            QCOMPARE(ResultTexts(*form_), SpurGearResults);
        }
        QTest::keyClick(form_->Button1, Qt::Key_Escape);
        QVERIFY(form_->isVisible());
        QVERIFY(boxes.Boxes().isEmpty());
    }

    void arrowKeysOnTheButtonMoveAlongTheTabOrder()
    {
        const struct {
            Qt::Key key;
            const char* target;
        } cases[] = {{Qt::Key_Left, "Edit3"}, {Qt::Key_Up, "Edit3"}, {Qt::Key_Right, "Edit4"}, {Qt::Key_Down, "Edit4"}};
        for (const auto& c : cases) {
            form_->Button1->setFocus(Qt::TabFocusReason);
            QTest::keyClick(form_->Button1, c.key);
            QCOMPARE(FocusName(), QLatin1String(c.target));
            // Entered from the keyboard: the whole text is selected.
            QCOMPARE(static_cast<QLineEdit*>(QApplication::focusWidget())->selectedText(),
                     static_cast<QLineEdit*>(QApplication::focusWidget())->text());
        }
    }

    void clickFillsTheSixResultBoxesAndFocusesTheButton()
    {
        Enter(*form_, SpurGear);
        form_->Edit12->setText("typed by the user");
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        QCOMPARE(FocusName(), QStringLiteral("Button1"));
        QCOMPARE(ResultTexts(*form_), SpurGearResults);
    }

    // Each failing request shows exactly one box with the error's text and
    // "."; the program goes on, with the focus back where it was.
    void failedRequestsShowOneBoxEach_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("boxText");
        QTest::newRow("empty number of teeth") << QStringList{"", "3", "20", "0", "0", "0", "", ""}
                                               << QStringLiteral("'' 不是一个有效的整形值.");
        QTest::newRow("module abc") << QStringList{"30", "abc", "20", "0", "0.05", "0", "-0.1", "-0.2"}
                                    << QStringLiteral("'abc' is 不是一个有效的浮点值.");
        QTest::newRow("markup is shown as typed") << QStringList{"30", "<b>3</b>", "20", "0", "0", "0", "0", "0"}
                                                  << QStringLiteral("'<b>3</b>' is 不是一个有效的浮点值.");
        QTest::newRow("z 0, x 0") << QStringList{"0", "3", "20", "0", "0.05", "0", "-0.1", "-0.2"}
                                  << QStringLiteral("无效的浮点值指针操作.");
        QTest::newRow("z 0, x 0.5") << QStringList{"0", "3", "20", "0", "0.05", "0.5", "-0.1", "-0.2"}
                                    << QStringLiteral("浮点指针被 0 除.");
        QTest::newRow("1e400") << QStringList{"30", "1e400", "20", "0", "0.05", "0", "-0.1", "-0.2"}
                               << QStringLiteral("浮点指针溢出.");
    }
    void failedRequestsShowOneBoxEach()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, boxText);
        const auto inputs = Inputs(*form_);
        for (std::size_t i = 0; i < inputs.size(); ++i)
            inputs[i]->setText(texts[static_cast<qsizetype>(i)]);
        for (QLineEdit* box : Results(*form_))
            box->setText("earlier");

        BoxWatcher boxes;
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        QCOMPARE(boxes.Boxes().size(), 1);
        const SeenBox& box = boxes.Boxes().first();
        QCOMPARE(box.text, boxText);
        QCOMPARE(box.title, QCoreApplication::applicationName());
        QCOMPARE(box.title, QStringLiteral("main_window_test"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(box.modality, Qt::ApplicationModal);
        QCOMPARE(ResultTexts(*form_), QStringList(6, QStringLiteral("earlier")));
        QTRY_COMPARE(FocusName(), QStringLiteral("Button1"));
        QVERIFY(form_->isEnabled() && form_->isVisible());

        // The program goes on: the next request with good inputs succeeds.
        Enter(*form_, SpurGear);
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        QCOMPARE(ResultTexts(*form_), SpurGearResults);
        QCOMPARE(boxes.Boxes().size(), 1);
    }

    void failurePartWayKeepsTheResultsWrittenBeforeIt()
    {
        BoxWatcher boxes;
        Enter(*form_, SpurGear);
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        QCOMPARE(ResultTexts(*form_), SpurGearResults);

        // The lower deviation is too large to round: W, k and the upper
        // deviation of the new gear are written, the rest stay.
        const Texts failing{"25", "2.5", "20", "12", "0.04", "-0.2", "-0.08", "1e19"};
        Enter(*form_, failing);
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        QCOMPARE(boxes.Boxes().size(), 1);
        QCOMPARE(boxes.Boxes().first().text, QStringLiteral("无效的浮点值指针操作."));
        const QStringList written = Expected(failing);
        QCOMPARE(written.size(), 3);
        QCOMPARE(ResultTexts(*form_), written + SpurGearResults.mid(3));
    }

    // Input reaches the window through the window system, where the modal
    // box blocks it: a second click on the button opens no second box, and
    // typing changes no box.
    void whileABoxIsOpenTheWindowTakesNoInput()
    {
        BoxWatcher boxes;
        QWindow* window = form_->windowHandle();
        const QPoint button = form_->Button1->mapTo(form_.get(), form_->Button1->rect().center());
        const QPoint edit = form_->Edit2->mapTo(form_.get(), form_->Edit2->rect().center());
        boxes.WhileOpen([&](QMessageBox&) {
            QTest::mouseClick(window, Qt::LeftButton, {}, button);
            QTest::mouseClick(window, Qt::LeftButton, {}, edit);
            QTest::keyClick(window, Qt::Key_9);
        });
        QTest::mouseClick(window, Qt::LeftButton, {}, button);
        QTRY_COMPARE(boxes.Boxes().size(), 1);
        QTest::qWait(50);
        QCOMPARE(boxes.Boxes().size(), 1);
        QCOMPARE(form_->Edit2->text(), QString());
    }

    void localeChangeRereadsTheDecimalMark()
    {
        QTemporaryDir locales;
        const QString command =
            QStringLiteral("localedef -c -i de_DE -f UTF-8 '%1/de_DE.UTF-8' >/dev/null 2>&1").arg(locales.path());
        std::system(command.toLocal8Bit().constData());
        if (!QFile::exists(locales.filePath("de_DE.UTF-8/LC_NUMERIC")))
            QSKIP("localedef could not build de_DE");
        qputenv("LOCPATH", locales.path().toLocal8Bit());
        qputenv("LC_ALL", "de_DE.UTF-8");

        QEvent toWindow(QEvent::LocaleChange);
        QCoreApplication::sendEvent(form_.get(), &toWindow);
        QCOMPARE(gearspan::DecimalMark, ',');
        Enter(*form_, {"30", "3", "20", "0", "0,05", "0", "-0,1", "-0,2"});
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        QCOMPARE(form_->Edit9->text(), QStringLiteral("32,2579"));

        qunsetenv("LC_ALL");
        qunsetenv("LOCPATH");
        QEvent toApplication(QEvent::LocaleChange);
        QCoreApplication::sendEvent(qApp, &toApplication);
        QCOMPARE(gearspan::DecimalMark, '.');
        // The texts already in the boxes stay as they are.
        QCOMPARE(form_->Edit9->text(), QStringLiteral("32,2579"));
    }

private:
    std::unique_ptr<TForm1> form_;
};

GEARSPAN_GUI_TEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
