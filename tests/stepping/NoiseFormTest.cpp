// The noise dialog through the real windows: opening from the main menu, OK, the
// conversion errors that change nothing, the ways of closing, the seeds and the
// reseeding of the run handlers.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "SessionTest.h"
#include "shell/Forms.h"
#include "shell/main/TForm1.h"
#include "shell/core/ModelState.h"
#include "stepping/core/Noise.h"
#include "stepping/core/RandomGenerator.h"
#include "stepping/TNoiseForm.h"

namespace {

// The stored noise settings, for comparing before and after.
struct StoredNoise {
    bool enabled;
    int variable, counter, interval, distribution;
    long double stdDev, probability;
    std::int32_t noiseSeed;
    std::uint32_t generatorSeed;
    // The comparison is member by member and exact, also for the long doubles, so expected values
    // must be ones that binary holds exactly, such as 0.5 and 0.25.
    bool operator==(const StoredNoise&) const = default;
};

// The values fill the struct by position, so their order must follow its members; two swapped ints
// would still compile. The two seeds are globals outside ModelState and have to be fetched
// separately.
StoredNoise storedNoise()
{
    const ModelState& s = state();
    return {s.NoiseEnabled, s.NoiseVariable, s.NoiseCounter, s.NoiseInterval, s.NoiseDistribution,
            s.NoiseStdDev,  s.NoiseProbability, NoiseSeed, GeneratorSeed};
}

class NoiseFormTest : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        dialog = forms().NoiseForm;
        mainWindow = forms().Form1;
        useModel({"x", "y"});
    }

    // A loaded model with these variables, as far as the dialog sees it.
    void useModel(std::initializer_list<const char*> names)
    {
        ModelState& s = state();
        s.NumVariables = 0;
        // Variables are numbered from 1: the count goes up before it serves as index, so {"x",
        // "y"} fills slots 1 and 2 and leaves slot 0 alone. Names from a longer earlier model stay
        // in the higher slots, and only NumVariables marks them as out of use.
        for (const char* name : names)
            s.VariableNames[++s.NumVariables] = name;
        mainWindow->EnableModelCommands();
    }

    // Triggering a disabled QAction does nothing, so the menu command must be enabled before this,
    // which is why useModel ends with EnableModelCommands.
    void openFromMenu() { mainWindow->AddNoise1->trigger(); }

    void clickOk() { QTest::mouseClick(control<QPushButton>(dialog, "Button1"), Qt::LeftButton); }

    QStringList variableItems() const
    {
        QStringList items;
        for (int i = 0; i < dialog->Variable->count(); ++i)
            items << dialog->Variable->itemText(i);
        return items;
    }

    TNoiseForm* dialog = nullptr;
    TForm1* mainWindow = nullptr;
};

}

TEST_F(NoiseFormTest, ShowsTheControlsWithTheirDefaults)
{
    openFromMenu();
    EXPECT_EQ(dialog->windowTitle(), "Noise");
    EXPECT_FALSE(control<QComboBox>(dialog, "noisetypebox")->isEditable());
    EXPECT_EQ(dialog->noisetypebox->count(), 2);
    EXPECT_EQ(dialog->noisetypebox->currentText(), "normal");
    EXPECT_EQ(control<QLineEdit>(dialog, "Edit1")->text(), "1");
    EXPECT_EQ(control<QLineEdit>(dialog, "Edit2")->text(), "1");
    EXPECT_EQ(control<QLineEdit>(dialog, "Edit3")->text(), "");
    QSpinBox* interval = control<QSpinBox>(dialog, "Noiseincredit");
    EXPECT_EQ(interval->value(), 1);
    EXPECT_EQ(interval->minimum(), 1);
    EXPECT_EQ(interval->maximum(), 1000);
    EXPECT_EQ(control<QCheckBox>(dialog, "CheckBox1")->text(), "     Enable Noise Addition");
    EXPECT_EQ(control<QCheckBox>(dialog, "fix_rnd")->text(), "     Fix Random Seed For Each Run");
    EXPECT_EQ(control<QPushButton>(dialog, "Button2")->text(), "Cancel");
    QStringList labels;
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        labels << label->text();
    // The list is searched for the whole text, so the trailing blanks count too.
    for (const char* text : {"Distribution ", "Standard Deviation ", "Add to Variable", "Increment between ",
                             "Probability of ", "noise addition", "Random Seed"})
        EXPECT_TRUE(labels.contains(QString::fromLatin1(text))) << text;
}

TEST_F(NoiseFormTest, MenuCommandShowsTheDialogAndDisablesTheWindows)
{
    openFromMenu();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(mainWindow->isEnabled());
    EXPECT_TRUE(dialog->isEnabled());
    EXPECT_EQ(variableItems(), (QStringList{"x", "y"}));
}

TEST_F(NoiseFormTest, OkStoresTheSettingsShowsThePanelAndSeedsTheGenerator)
{
    // A counter other than 0 beforehand makes the 0 expected below prove that OK resets it.
    state().NoiseCounter = 2;
    openFromMenu();
    dialog->noisetypebox->setCurrentIndex(1);
    dialog->Edit1->setText("0.5");
    dialog->Variable->setCurrentIndex(1);
    dialog->Noiseincredit->setValue(3);
    dialog->Edit2->setText("0.25");
    dialog->Edit3->setText("42");
    dialog->CheckBox1->setChecked(true);
    clickOk();

    EXPECT_TRUE(recording.errors().isEmpty());
    // Item 1 of the variable list is the second one and is stored as variable 2, since the list
    // counts from 0 and the model from 1. The typed 42 arrives both as the stored noise seed and
    // as the generator's current seed.
    const StoredNoise expected{true, 2, 0, 3, NoiseUniform, 0.5L, 0.25L, 42, 42u};
    EXPECT_EQ(storedNoise(), expected);
    EXPECT_EQ(mainWindow->statusPanel(0), "   Noise On");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(mainWindow->isEnabled());

    // The second OK clears only the check box, to show that the panel text follows the setting in
    // both directions.
    openFromMenu();
    dialog->CheckBox1->setChecked(false);
    clickOk();
    EXPECT_FALSE(state().NoiseEnabled);
    EXPECT_EQ(mainWindow->statusPanel(0), "   Noise Off");
}

TEST_F(NoiseFormTest, FieldThatDoesNotConvertShowsTheErrorAndChangesNothing)
{
    struct Case {
        // A pointer to member lets the table name a field without a dialog; it is bound to the
        // open one in the loop below.
        QLineEdit* TNoiseForm::*field;
        const char* message;
    };
    const Case cases[] = {
        {&TNoiseForm::Edit1, "'x' is not a valid floating point value"},
        {&TNoiseForm::Edit2, "'x' is not a valid floating point value"},
        {&TNoiseForm::Edit3, "'x' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        openFromMenu();
        // The snapshot is taken after opening, so that only what the click on OK does can make a
        // difference.
        const StoredNoise before = storedNoise();
        const QString panelBefore = mainWindow->statusPanel(0);
        // These two changes are valid in themselves. If OK stored any of them before it came to
        // the field that fails, the comparison with the snapshot would show it.
        dialog->CheckBox1->setChecked(true);
        dialog->Noiseincredit->setValue(7);
        QLineEdit* field = dialog->*c.field;
        const QString kept = field->text();
        field->setText("x");
        // Messages of the earlier cases are dropped, so the list below must hold exactly the one
        // error of this click.
        recording.clear();
        clickOk();

        EXPECT_EQ(recording.errors(), QStringList{c.message});
        EXPECT_EQ(storedNoise(), before);
        EXPECT_EQ(mainWindow->statusPanel(0), panelBefore);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_FALSE(mainWindow->isEnabled());
        // The old text goes back because the fields outlive the closing; otherwise the next case
        // would still have this bad field as well as its own. Closing then enables the main window
        // for the next round.
        field->setText(kept);
        dialog->close();
    }
}

TEST_F(NoiseFormTest, EveryWayOfClosingEnablesTheWindowsAndKeepsTheSettings)
{
    const std::function<void()> ways[] = {
        [this] { QTest::mouseClick(dialog->Button2, Qt::LeftButton); },
        [this] {
            QApplication::setActiveWindow(dialog);   // offscreen, showing activates nothing
            QTest::keyClick(dialog->Edit1, Qt::Key_Escape);
        },
        [this] { dialog->close(); },   // the close box
    };
    for (const auto& closeDialog : ways) {
        openFromMenu();
        const StoredNoise before = storedNoise();
        // Both edits differ from the stored settings, so a way of closing that stored them as OK
        // does would fail the comparison below.
        dialog->CheckBox1->setChecked(true);
        dialog->Edit1->setText("5");
        closeDialog();

        EXPECT_FALSE(dialog->isVisible());
        EXPECT_TRUE(mainWindow->isEnabled());
        EXPECT_EQ(storedNoise(), before);
        EXPECT_EQ(mainWindow->statusPanel(0), "   Noise Off");
        EXPECT_EQ(dialog->Edit1->text(), "5") << "the fields keep what was typed";
        // Each round starts from a cleared box, so that checking it is a real change every time.
        dialog->CheckBox1->setChecked(false);
    }
}

TEST_F(NoiseFormTest, EmptySeedFieldDrawsASeedFromTheClock)
{
    openFromMenu();
    // The two clock readings enclose the one that OK takes: its seed must come from a millisecond
    // between clockBefore and clockAfter, both included.
    SeedFromClock();
    const std::uint32_t clockBefore = GeneratorSeed;
    clickOk();
    SeedFromClock();
    const std::uint32_t clockAfter = GeneratorSeed;

    ASSERT_GE(NoiseSeed, 0);
    // A draw below 2147483646 is at most 2147483645, which also fits the signed seed without
    // wrapping.
    ASSERT_LE(NoiseSeed, 2147483645);
    EXPECT_EQ(dialog->Edit3->text(), "") << "the drawn seed is not shown";
    // The drawn seed is the first integer draw from some clock reading during OK.
    bool fromTheClock = false;
    // Tries every millisecond in the range; readings of 1000 and 1003 give four candidates. The
    // draw itself moves the generator on, so the seed has to be set anew for each candidate.
    for (std::uint32_t clock = clockBefore; clock <= clockAfter && !fromTheClock; ++clock) {
        GeneratorSeed = clock;
        fromTheClock = static_cast<std::int32_t>(RandomInteger(2147483646u)) == NoiseSeed;
    }
    // At midnight UTC the clock seed starts again from 0, so clockAfter can be the smaller one.
    // The loop then has nothing to try, and the second condition lets the test pass.
    EXPECT_TRUE(fromTheClock || clockAfter < clockBefore) << "seed " << NoiseSeed;
}

TEST_F(NoiseFormTest, SameTypedSeedGivesTheSameGeneratorSeedAtEveryOk)
{
    // A negative seed keeps its 32 bits when it becomes the unsigned generator seed, so -1 turns
    // into 0xFFFFFFFF.
    for (const auto& [typed, seed] : {std::pair{"12345", 12345u}, std::pair{"-1", 0xFFFFFFFFu}}) {
        for (int run = 0; run < 2; ++run) {
            openFromMenu();
            dialog->Edit3->setText(typed);
            clickOk();
            EXPECT_EQ(GeneratorSeed, seed) << typed;
            // One draw moves the generator away from the typed seed. Without it the second round
            // would pass even if OK left the generator alone.
            RandomReal();
        }
    }
}

TEST_F(NoiseFormTest, VariableListHoldsOnlyTheCurrentModelsVariables)
{
    useModel({"a", "b", "c"});
    openFromMenu();
    dialog->Variable->setCurrentIndex(2);
    clickOk();
    // The rest of the test depends on variable 3 being stored, so it stops here if that failed.
    ASSERT_EQ(state().NoiseVariable, 3);

    // useModel leaves NoiseVariable at 3, a number for which the new list of two has no item.
    useModel({"p", "q"});
    openFromMenu();
    EXPECT_EQ(variableItems(), (QStringList{"p", "q"}));
    EXPECT_EQ(dialog->Variable->currentIndex(), 0) << "a variable beyond the list selects the first";
}

TEST_F(NoiseFormTest, IncrementFieldWithoutANumberReadsAsOne)
{
    openFromMenu();
    dialog->Noiseincredit->setValue(5);
    // The text is emptied in the line edit inside the spin box, as a user could do by deleting the
    // digits. Starting from 5 tells a fallback to 1 apart from keeping the last valid value.
    dialog->Noiseincredit->findChild<QLineEdit*>()->setText("");
    clickOk();
    EXPECT_EQ(state().NoiseInterval, 1);
}

TEST_F(NoiseFormTest, RunHandlersReseedOnlyWhenTheSeedIsFixed)
{
    // The two seeds differ, so the value of GeneratorSeed afterwards tells whether the call
    // reseeded it.
    NoiseSeed = 777;
    state().NoiseCounter = 1;
    GeneratorSeed = 5;
    reseedIfFixed(state());
    EXPECT_EQ(GeneratorSeed, 5u);

    // Nobody clicks OK here: toggling the box alone must reach the model state at once.
    dialog->fix_rnd->setChecked(true);
    EXPECT_TRUE(state().FixRandomSeed);
    reseedIfFixed(state());
    EXPECT_EQ(GeneratorSeed, 777u);
    // Reseeding leaves the noise counter where it was, unlike OK, which sets it to 0.
    EXPECT_EQ(state().NoiseCounter, 1);
}
