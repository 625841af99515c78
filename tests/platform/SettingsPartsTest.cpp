// The parts that the settings dialogs share: the manual-scaling group, the resolution
// group, list filling and the reading of spin edits.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QWidget>
#include <gtest/gtest.h>

#include "RecordingUi.h"
#include "platform/DialogParts.h"
#include "platform/core/Errors.h"
#include "platform/ManualScalingGroup.h"
#include "platform/ResolutionGroup.h"

namespace {

// Puts a recording object in place of the user interface services, so messages can be checked
// instead of being shown. setUi() hands back the former services, and TearDown() restores them
// before the recording object is destroyed.
class SettingsPartsTest : public ::testing::Test {
protected:
    void SetUp() override { m_previousUi = setUi(&recording); }
    void TearDown() override { setUi(m_previousUi); }

    RecordingUi recording;

private:
    UiServices* m_previousUi = nullptr;
};

// Fills all four edits, so it needs a group made with Axes::Both; with VerticalOnly, scminx is
// null.
void setBounds(ManualScalingGroup& group, const char* xMin, const char* xMax, const char* yMin, const char* yMax)
{
    group.scminx->setText(QString::fromLatin1(xMin));
    group.scmaxx->setText(QString::fromLatin1(xMax));
    group.scminy->setText(QString::fromLatin1(yMin));
    group.scmaxy->setText(QString::fromLatin1(yMax));
}

}

TEST_F(SettingsPartsTest, TheScalingGroupFollowsItsBoxAndReadsItsBounds)
{
    QWidget dialog;
    ManualScalingGroup group(QStringLiteral("     Manual Scaling"), ManualScalingGroup::Axes::Both);
    // The dialog takes ownership of both widgets and deletes them at its end.
    group.ManScal->setParent(&dialog);
    group.GroupBox2->setParent(&dialog);
    EXPECT_EQ(group.ManScal->text(), "     Manual Scaling");
    EXPECT_EQ(group.GroupBox2->title(), "Scaling");
    EXPECT_EQ(group.Label7->text(), "Min. variable X-ax");
    const QList<QWidget*> parts{group.GroupBox2, group.Label5, group.Label6, group.Label7, group.Label8,
                                group.scminx,    group.scmaxx, group.scminy, group.scmaxy};
    for (QWidget* part : parts)
        EXPECT_FALSE(part->isEnabled()) << part->objectName().toStdString();

    // While the box is unchecked the texts are not looked at: read() succeeds with manual off
    // although two of them are not numbers.
    setBounds(group, "1", "2", "not read", "while unchecked");
    ASSERT_TRUE(group.read());
    EXPECT_FALSE(group.read()->manual);

    group.ManScal->click();
    for (QWidget* part : parts)
        EXPECT_TRUE(part->isEnabled()) << part->objectName().toStdString();
    setBounds(group, "-1", "2", "-0.5", "1E20");
    const std::optional<ScalingChoice> bounds = group.read();
    ASSERT_TRUE(bounds && bounds->manual);
    EXPECT_EQ(bounds->xMin, -1);
    EXPECT_EQ(bounds->xMax, 2);
    EXPECT_EQ(bounds->yMin, -0.5L);
    EXPECT_EQ(bounds->yMax, 1e20L);

    // Each pass fills in four valid bounds and then spoils one, so every edit must be able to make
    // read() fail by itself.
    for (QLineEdit* bad : {group.scminx, group.scmaxx, group.scminy, group.scmaxy}) {
        setBounds(group, "-1", "2", "-0.5", "1E20");
        bad->setText(QStringLiteral("abc"));
        EXPECT_FALSE(group.read()) << bad->objectName().toStdString();
    }
    // Without horizontal edits, read() needs only the two vertical bounds.
    ManualScalingGroup vertical(QStringLiteral("Manual Scaling"), ManualScalingGroup::Axes::VerticalOnly);
    EXPECT_EQ(vertical.scminx, nullptr);
    vertical.ManScal->setChecked(true);
    vertical.scminy->setText(QStringLiteral("0"));
    vertical.scmaxy->setText(QStringLiteral("3"));
    ASSERT_TRUE(vertical.read());
    EXPECT_EQ(vertical.read()->yMax, 3);
    // These two have no parent here, so the test deletes them itself.
    delete vertical.ManScal;
    delete vertical.GroupBox2;
}

TEST_F(SettingsPartsTest, ARefusedScalingShowsItsMessageAndTheDialogAndDisablesThePlot)
{
    QWidget dialog;
    QWidget plot;
    plot.setEnabled(true);
    ManualScalingGroup::refuse(dialog, plot);
    // The message goes through the installed services, so the recording object receives it.
    EXPECT_EQ(recording.errors(), QStringList{"Enter numerical values for manual scaling"});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(plot.isEnabled());
}

TEST_F(SettingsPartsTest, TheResolutionIsManualOnlyWhileItsBoxIsChecked)
{
    QWidget dialog;
    ResolutionGroup group(QStringLiteral("     Manual Resolution"));
    group.CheckBox1->setParent(&dialog);
    group.resol->setParent(&dialog);
    // A child is visible only while its parent is, so without this the check for a hidden edit
    // would prove nothing.
    dialog.show();
    EXPECT_FALSE(group.resol->isVisible());
    // The first offer fills the empty edit with 566, and the second finds it filled and changes
    // nothing.
    group.offer(566);
    group.offer(300);
    EXPECT_EQ(group.resol->text(), "566") << "a filled edit keeps its text";
    EXPECT_EQ(group.read(), std::nullopt);

    group.CheckBox1->click();
    EXPECT_TRUE(group.resol->isVisible());
    EXPECT_EQ(group.read(), 566);
    group.resol->setText(QStringLiteral("12.5"));
    // A bad text is an error while the box is checked, distinct from the empty result that stands
    // for no manual resolution. After the next click the same 12.5 is ignored.
    EXPECT_THROW(group.read(), ConversionError);
    group.CheckBox1->click();
    EXPECT_FALSE(group.resol->isVisible());
    EXPECT_EQ(group.read(), std::nullopt);
}

TEST_F(SettingsPartsTest, ListsAreEmptiedBeforeTheyAreFilled)
{
    QComboBox list;
    fillNameList(&list, {"x", "y", "z"}, 1);
    // Without an index the first item becomes the current one. The three earlier names must be
    // gone, or the count would be five.
    fillNameList(&list, {"a", "b"});
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.itemText(1), "b");
    EXPECT_EQ(list.currentIndex(), 0);
    fillNameList(&list, {"a"}, 3);
    EXPECT_EQ(list.currentIndex(), -1) << "no item beyond the list";
}

TEST_F(SettingsPartsTest, ASpinEditReadsTextThatIsNotAnIntegerAsItsMinimum)
{
    QSpinBox box;
    box.setRange(2, 100);
    box.setValue(50);
    EXPECT_EQ(spinEditValue(&box), 50);
    struct Case {
        const char* typed;
        int read;
    };
    // Numbers outside 2 to 100 go to the nearer limit: 1000 gives 100 and -5 gives 2. Text without
    // a number, empty text included, gives the minimum, not the earlier value.
    for (const Case& c : {Case{"7", 7}, Case{"abc", 2}, Case{"", 2}, Case{"1000", 100}, Case{"-5", 2}}) {
        // Writes into the inner edit as typing would, going round setValue().
        box.findChild<QLineEdit*>()->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(spinEditValue(&box), c.read) << c.typed;
    }
}
