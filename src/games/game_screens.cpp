/*
 * The factory gives each new menu its own `FolderProgramStarter`, bound to the context's folder.
 */
#include "game_screens.h"

#include "games/games_menu.h"

namespace vandrel {

void registerGameScreens(ScreenRegistry& registry) {
    registry.add(QString::fromLatin1(GamesMenu::kName),
                 [](Context& c) { return new GamesMenu(c, std::make_unique<FolderProgramStarter>(c.folder)); });
}

}  // namespace vandrel
