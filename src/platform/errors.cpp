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
        return QStringLiteral("dysk jest tylko do odczytu");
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
        return QStringLiteral("plik jest zajęty");
    default:
        return QStringLiteral("błąd systemu nr %1 (%2)")
            .arg(QString::number(error), QString::fromLocal8Bit(std::strerror(error)));
    }
}

} // namespace tv
