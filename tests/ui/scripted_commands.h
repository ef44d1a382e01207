// A command source for tests: hands a component the commands it was given,
// each with its key, in order. When they are used up the run is ended as a
// script of keys ends it (platform::kScriptEnded), so RunsToEnd tells a run
// that ended by itself from one still waiting.
#pragma once

#include <deque>
#include <initializer_list>
#include <utility>

#include "platform/exit_chain.h"
#include "platform/keys.h"
#include "platform/virtual/virtual_pc.h"
#include "ui/command_codes.h"
#include "ui/command_source.h"

namespace kestrel_test {

class ScriptedCommands : public ui::CommandSource {
 public:
  struct Step {
    ui::Command command;
    platform::KeyCode key = 0;
  };
  ScriptedCommands(std::initializer_list<Step> steps) : steps_(steps) {}

  ui::Command Next(platform::KeyCode& key) override {
    if (steps_.empty()) platform::Halt(platform::kScriptEnded);
    const Step step = steps_.front();
    steps_.pop_front();
    ++taken_;
    key = step.key;
    return step.command;
  }
  // How many commands the component has read.
  int Taken() const { return taken_; }

 private:
  std::deque<Step> steps_;
  int taken_ = 0;
};

}  // namespace kestrel_test
