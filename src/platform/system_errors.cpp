#include "platform/system_errors.h"

#include <cerrno>

namespace tv {

QString systemErrorText(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("brak miejsca na dysku");
    case EROFS:
        return QStringLiteral("dysk lub folder jest tylko do odczytu");
    case EACCES:
    case EPERM:
        return QStringLiteral("brak uprawnień do zapisu lub odczytu pliku albo folderu");
    case EBUSY:
    case ETXTBSY:
    case EAGAIN:
        return QStringLiteral("plik jest zajęty przez inny program");
    case ENOENT:
        return QStringLiteral("plik lub folder nie istnieje");
    case ENOTDIR:
    case EISDIR:
        return QStringLiteral("w miejscu pliku jest folder albo w miejscu folderu plik");
    case EIO:
        return QStringLiteral("błąd odczytu lub zapisu dysku");
    case EFBIG:
        return QStringLiteral("plik jest zbyt duży");
    case ENAMETOOLONG:
        return QStringLiteral("zbyt długa nazwa pliku");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("zbyt wiele otwartych plików");
    case ENOMEM:
        return QStringLiteral("brak pamięci");
    case EXDEV:
        return QStringLiteral("plików nie można przenieść między dwoma dyskami");
    default:
        return QStringLiteral("błąd systemu plików (kod %1)").arg(error);
    }
}

} // namespace tv
