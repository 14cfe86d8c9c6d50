#include "service/registration/registration_message.h"

#include <gtest/gtest.h>

namespace kest::service {
namespace {

TEST(RegistrationTest, OnlyAWholeDottedAddressIsAnnounced) {
  const std::pair<const char16_t*, const char*> cases[] = {
      {u"", "0.0.0.0"},
      {u"192.168.1.20", "192.168.1.20"},
      {u"10.0.0.255", "10.0.0.255"},
      {u"10.0.0.256", "0.0.0.0"},
      {u"10.0.0", "0.0.0.0"},
      {u"printhost", "0.0.0.0"},
      {u" 10.0.0.1", "0.0.0.0"},
      {u"10.0.0.1.5", "0.0.0.0"},
  };
  for (const auto& [setting, announced] : cases) EXPECT_EQ(AnnouncedAddress(setting), announced);
}

TEST(RegistrationTest, StyledTextAndTheLocalAddressInPlaceOfTheUnannouncedOne) {
  // The second printer has an empty type, so its "type" member is left out.
  const std::string text = BuildRegistrationText("ID-1", "前台", "0.0.0.0", {{"LPT", "LPT1", "Shelf"}, {"", "R", "T"}});
  EXPECT_EQ(text,
            "{\n"
            "   \"id\" : \"ID-1\",\n"
            "   \"ipaddr\" : \"0.0.0.0\",\n"
            "   \"name\" : \"\\u524d\\u53f0\",\n"
            "   \"printers\" : [\n"
            "      {\n"
            "         \"desc\" : \"Shelf\",\n"
            "         \"name\" : \"LPT1\",\n"
            "         \"type\" : \"LPT\"\n"
            "      },\n"
            "      {\n"
            "         \"desc\" : \"T\",\n"
            "         \"name\" : \"R\"\n"
            "      }\n"
            "   ],\n"
            "   \"type\" : 200\n"
            "}\n");
  const std::string sent = RegistrationForConnection(text, "127.0.0.1");
  EXPECT_NE(sent.find("\"ipaddr\" : \"127.0.0.1\",\n   \"name\""), std::string::npos);
  EXPECT_EQ(sent.size(), text.size() + 2);

  const std::string announced = BuildRegistrationText("ID-1", "A", "10.1.1.1", {});
  EXPECT_EQ(RegistrationForConnection(announced, "127.0.0.1"), announced);
  // A service name that holds the member's text does not move the address.
  const std::string tricky = BuildRegistrationText("ID", "\"ipaddr\" : \"0.0.0.0\"", "10.1.1.1", {});
  // Quotes inside the name are escaped in the JSON, so they differ from the real member.
  EXPECT_EQ(RegistrationForConnection(tricky, "127.0.0.1"), tricky);
}

}  // namespace
}  // namespace kest::service
