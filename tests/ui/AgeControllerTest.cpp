#include "ui/AgeController.h"

#include <gtest/gtest.h>

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/ServicesFixture.h"

namespace rubble {
namespace {

// The age panel as the content builds it: field, accept button with its text, privacy
// button and the hint, shown by the start sequence because the record asks for the gate.
struct AgeGate : ::testing::Test, testing::ServicesFixture {
  AgeGate() : ServicesFixture(false) {
    GameObject& panel = *ui->AgePanel;
    auto child = [&](const char* name, GameObject& parent) -> GameObject& {
      GameObject& object = world.scene.CreateObject(name, &parent.transform());
      object.AddComponent<RectTransform>();
      return object;
    };
    field = &child("InputFieldAge", panel).AddComponent<InputField>();
    GameObject& acceptObject = child("AgeAcceptBtn", panel);
    accept = &acceptObject.AddComponent<Button>();
    acceptText = &child("AgeAcceptBtnText", acceptObject).AddComponent<Text>();
    privacy = &child("PrivacyPolicyBtn", panel).AddComponent<Button>();
    hint = &child("AgeInvalidHint", panel);
    gate = &panel.AddComponent<AgeController>();
    gate->uiControllerScript = ui;
    GameData stored = *ui->data;
    stored.AgeCheck = true;
    GameData::Save(records.context, stored);
    ui->data->AgeCheck = true;
    world.Step();  // the start sequence shows the panel; the gate starts on the next frame
    world.Step();
  }
  std::vector<std::string> Events() const { return records.analytics.Names(); }

  InputField* field;
  Button* accept;
  Text* acceptText;
  Button* privacy;
  GameObject* hint;
  AgeController* gate;
};

TEST_F(AgeGate, TheGameWaitsWithAcceptDisabledUntilAValidAgeIsTyped) {
  ASSERT_TRUE(Shown(ui->AgePanel));
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_FALSE(accept->interactable);
  EXPECT_FALSE(hint->activeSelf()) << "nothing typed yet: no complaint";
  EXPECT_FALSE(ads.initialized) << "advertising waits for the gate";
  EXPECT_EQ(Events(), std::vector<std::string>{"level_start"});
  accept->Click();
  EXPECT_TRUE(Shown(ui->AgePanel));
}

TEST_F(AgeGate, TheFieldFollowsTheAgeRulesAndSaysWhenAnAgeIsNotValid) {
  struct Case {
    const char* text;
    bool valid;
  };
  const Case cases[] = {{"1", true},    {"99", true},  {"100", false},       {"099", true}, {"", false},
                        {"abc", false}, {"-5", false}, {" 7", false}, {"2147483648", false}};
  for (const Case& c : cases) {
    field->SetText(c.text);
    EXPECT_EQ(accept->interactable, c.valid) << '"' << c.text << '"';
    EXPECT_EQ(hint->activeSelf(), !c.valid && *c.text != '\0') << '"' << c.text << '"';
    EXPECT_EQ(acceptText->color.a, c.valid ? 1.0f : 60 / 255.0f) << '"' << c.text << '"';
  }
}

TEST_F(AgeGate, TheFunnelStepIsSentOnceHoweverOftenTheFieldIsEdited) {
  for (const char* text : {"4", "42", "abc", "7", "", "77", "099"}) field->SetText(text);
  EXPECT_EQ(Events(), (std::vector<std::string>{"level_start", "level_complete", "level_start"}));
  EXPECT_EQ(std::get<std::int32_t>(records.analytics.events[1].values.at("level_index")), 1);
  EXPECT_EQ(std::get<std::int32_t>(records.analytics.events[2].values.at("level_index")), 2);
}

TEST_F(AgeGate, AcceptingStoresTheAgeResumesTheGameStartsAdvertsAndHidesThePanel) {
  field->SetText("042");
  accept->Click();
  EXPECT_FALSE(Shown(ui->AgePanel));
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(ads.initialized);
  const GameData stored = Stored();
  EXPECT_FALSE(stored.AgeCheck) << "the gate is not shown again after a restart";
  EXPECT_EQ(stored.UserAge, 42);
  EXPECT_EQ(ui->data->UserAge, 42) << "the flow's record is read back when advertising starts";
  ASSERT_EQ(Events(), (std::vector<std::string>{"level_start", "level_complete", "level_start", "user_age",
                                                "level_complete"}));
  EXPECT_EQ(std::get<std::int32_t>(records.analytics.events[3].values.at("age")), 42);
  EXPECT_EQ(std::get<std::int32_t>(records.analytics.events[4].values.at("level_index")), 2);
}

TEST_F(AgeGate, ThePrivacyPolicyOpensAndThePanelStays) {
  privacy->Click();
  EXPECT_EQ(browser.opened, std::vector<std::string>{"https://example.org/privacy"});
  EXPECT_TRUE(Shown(ui->AgePanel));
  EXPECT_EQ(Events(), (std::vector<std::string>{"level_start", "open_privacy_policy_age"}));
}

}  // namespace
}  // namespace rubble
