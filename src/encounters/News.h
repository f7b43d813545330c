#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Korvane {

class ENode;

// The sector's news bulletins (0 to 7): background to the war, shown as a titled page.
class News {
public:
    // The bulletin being composed.
    static std::string title;
    static std::string text;

    // Composes bulletin idx and returns its page; any other index gives a page with an empty
    // title and body.
    static std::shared_ptr<ENode> GetNews(std::int32_t idx);

private:
    // Appends a sentence, or a paragraph break.
    static void Add(const std::string& sentence);
    static void Paragraph();
};

}  // namespace Korvane
