/*
 * Builds one input and hands its ownership to the map under the given name, replacing an input
 * already stored there; options and initial value are empty unless given.
 */
#pragma once
// Form inputs for the tests of the data forms.

#include <memory>
#include <string>

#include "designview/print_control/page_records.h"

namespace gui_test {

inline void AddInput(orvane::FormInputMap& map, const std::u16string& name, int inputKind,
                     const std::u16string& value, const std::u16string& options = u"",
                     const std::u16string& initial = u"") {
  auto input = std::make_unique<orvane::FormInput>();
  input->inputKind = inputKind;
  input->value = value;
  input->inputOptions = options;
  input->initialValue = initial;
  map.inputs[name] = std::move(input);
}

}  // namespace gui_test
