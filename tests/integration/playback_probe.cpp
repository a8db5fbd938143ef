// Plays one film file without a picture or sound with its place kept in the store in a folder,
// printing the position as it goes, until the process is killed: the program's side of the test
// of a crash while playing.
// Usage: playback_probe STORE_FOLDER ADDRESS KEY
#include "player/playback_memory.h"
#include "player/player.h"
#include "store/local_store.h"

#include <QCoreApplication>
#include <clocale>
#include <cstdio>

using namespace kinelo;

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const QStringList arguments = application.arguments();
    if (arguments.size() != 4)
        return 2;
    store::LocalStore store(arguments[1], QStringLiteral("http://127.0.0.1/discovery.txt"));
    player::Player player(player::Output::None);
    player::PlaybackMemory memory(store.playbackMarks());
    QObject::connect(&player, &player::Player::positionChanged, [&player] {
        std::printf("position %f\n", player.position());
        std::fflush(stdout);
    });
    player.open(arguments[2], true);
    memory.follow(&player, arguments[3]);
    return application.exec();
}
