/*
 * Composes one news bulletin by index and hands it to ENode as a page. GetNews empties the
 * class-wide title and text, then the chosen case sets the title and builds the body in reading
 * order through Add and Paragraph. Because that buffer is shared, a bulletin has to be finished
 * before another is begun. The finished pair goes to ENode::News in one place, after the switch.
 */
#include "encounters/News.h"

#include "encounters/ENode.h"

#include "platform/Reset.h"

namespace Korvane {

std::string News::title;
std::string News::text;

// Returns the shared buffer to its starting state, so no text from the last bulletin remains after
// a reset.
KORVANE_REGISTER_RESET(News) {
    News::title.clear();
    News::text.clear();
}

// Joins sentences with nothing in between, so a sentence followed by another in the same paragraph
// must bring its own trailing space.
void News::Add(const std::string& sentence) {
    text += sentence;
}

void News::Paragraph() {
    // Two newlines end the current line and leave one blank line before the next sentence.
    text += "\n\n";
}

std::shared_ptr<ENode> News::GetNews(std::int32_t idx) {
    title.clear();
    // Add only appends, so without this the new body would follow the previous bulletin's.
    // Clearing the title matters for an index without a case, which sets none.
    text.clear();
    // Index 2, for example, sets its title, adds two sentences, a blank line and two more. Each
    // case needs its break: falling through would replace the title and append the next story to
    // this one.
    switch (idx) {
        case 0:
            title = "Rememberance day held for Tal Veshan";
            // Adjacent literals are joined at compile time, so the space at the end of the first
            // piece is what separates the words across the line break.
            Add("The Alliance held an official ceremony today in memory of Tal Veshan, the war "
                "hero who fell in the last war. ");
            Add("To many he remains a symbol of the struggle against the Federation's tyranny.");
            Paragraph();
            Add("Veshan joined the Alliance army early in the uprising as the captain of a mech "
                "squadron, and is remembered for holding back a whole mech battalion on his own. ");
            Add("His bravery inspired many of the Alliance's early victories.");
            break;
        case 1:
            title = "Protest at Velmor Inc. turns violence";
            Add("Company security opened fire on a crowd protesting outside the headquarters of "
                "Velmor Inc. yesterday. ");
            Add("Witnesses say the shooting was unprovoked; the company blames the protesters.");
            Paragraph();
            Add("The authorities have since found no wrongdoing on the part of the company.");
            break;
        case 2:
            title = "Drennic Inc. minning station exploded";
            Add("A mining station of Drennic Inc. exploded after a meltdown of its power core. ");
            Add("Everyone on board was evacuated in time.");
            Paragraph();
            Add("It is the second major incident at the company's mining facilities this year. ");
            Add("Drennic Inc. has promised to review its safety protocol.");
            break;
        case 3:
            title = "Ship carrying thousands gone missing";
            Add("A Federation transport carrying three thousand civilian passengers has vanished "
                "without a trace. ");
            Add("Rumours, and several Federation politicians, blame the Alliance.");
            Paragraph();
            Add("The Alliance denies any involvement.");
            break;
        case 4:
            title = "Hitmen released after evidence went missing";
            Add("An alleged Syndicate hitman walked free today after the key evidence against him "
                "went missing. ");
            Paragraph();
            Add("He is accused of several assassinations on behalf of the Syndicate, among them "
                "a Federation politician and a human-rights activist.");
            break;
        case 5:
            title = "Investigative journalist found dead";
            Add("A well-known journalist, who once linked high officials to the Syndicate, was "
                "found dead on his ship in unusual circumstances. ");
            Paragraph();
            Add("At the time of his death he was investigating arms smuggling between the "
                "Alliance and the Federation.");
            break;
        case 6:
            title = "Critics hail new hit series 'Gravemoor'";
            Add("'Gravemoor', a new period hologram series five years and billions of credits in "
                "the making, has been hailed by the critics. ");
            Paragraph();
            Add("The studio behind it continues its long record of success.");
            break;
        case 7:
            title = "BREAKING - 'Armageddon' on Veradine-Prime! Millions feared dead.";
            Add("A warhead has destroyed the colony of Veradine-Prime and its two million "
                "people. ");
            Add("It is believed to have been launched from a nearby Alliance military base, where "
                "witnesses heard fighting shortly before the launch.");
            Paragraph();
            Add("The Alliance military refuses to comment. ");
            Add("Alliance politicians blame a Federation spy.");
            break;
        default:
            // Indexes such as -1 or 8 arrive here with both strings still empty from the clearing
            // above, and still get a page rather than a null pointer.
            break;  // no bulletin: an empty page
    }
    return ENode::News(title, text);
}

}  // namespace Korvane
