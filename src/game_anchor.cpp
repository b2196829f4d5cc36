// Keeps the game library non-empty while its folders fill up.
namespace sy {
int gameLibraryAnchor = 0;
}
