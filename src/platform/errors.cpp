/*
 * Maps an errno value to a short Polish reason. Codes with the same remedy share one text. Any
 * other code falls back to its number and the system's own strerror wording.
 */
#include "platform/errors.h"

#include <cerrno>
#include <cstring>

namespace tv {

QString systemErrorText(int error) {
    switch (error) {
    case ENOENT:
        return QStringLiteral("plik albo folder nie istnieje");
    case EACCES:
    case EPERM:
        return QStringLiteral("brak uprawnień");
    case EROFS:
        return QStringLiteral("dysk lub folder jest tylko do odczytu");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("brak miejsca na dysku");
    case EISDIR:
        return QStringLiteral("w tym miejscu jest folder");
    case ENOTDIR:
        return QStringLiteral("część ścieżki nie jest folderem");
    case ENAMETOOLONG:
        return QStringLiteral("nazwa jest za długa");
    case EIO:
        return QStringLiteral("błąd odczytu lub zapisu dysku");
    case EBUSY:
    case ETXTBSY:
    case EAGAIN:
        return QStringLiteral("plik jest zajęty przez inny program");
    case EFBIG:
        return QStringLiteral("plik jest zbyt duży");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("zbyt wiele otwartych plików");
    case ENOMEM:
        return QStringLiteral("brak pamięci");
    case EXDEV:
        return QStringLiteral("plików nie można przenieść między dwoma dyskami");
    default:
        // For an unlisted code, the text shows its number, then strerror's wording decoded from
        // the local 8-bit encoding.
        return QStringLiteral("błąd systemu nr %1 (%2)")
            .arg(QString::number(error), QString::fromLocal8Bit(std::strerror(error)));
    }
}

} // namespace tv
