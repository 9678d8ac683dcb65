/*
 * Decides whether a file may go out with a company's mass mail, and loads it into the attachment.
 * `problema_anexo_mala_direta` judges the path and answers with a message; `le_anexo_mala_direta`
 * starts with that same judgement, then opens the file and repeats the location, type and size
 * checks on the open descriptor. Both compare link-free paths with the folder given by
 * `base_resolvida`.
 */
#include "printing/anexo_mala_direta.h"

#include "common/conexao_banco.h"
#include "common/configuracao_inicial.h"
#include "common/uglobal.h"
#include "platform/net/mime_message.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

namespace zx::printing {
namespace anexo_mala_direta {

// The folder with its links resolved and a separator at the end; empty when it does not exist.
QString base_resolvida() {
    // `canonicalFilePath` gives an empty text for a folder that does not exist, and that is passed
    // on without a separator so that `dentro` refuses everything.
    const QString pasta = QFileInfo(pasta_anexos_mala_direta_empresa()).canonicalFilePath();
    return pasta.isEmpty() || pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
}

// The prefix test is sound only because `base` ends in a separator: with ".../1/" a file in
// ".../10/" does not match, while with ".../1" it would. The size test leaves out the folder
// itself.
bool dentro(const QString& caminho, const QString& base) {
    return !base.isEmpty() && caminho.startsWith(base) && caminho.size() > base.size();
}

// Closes the descriptor on every way out of the reading, early returns included.
struct Fecha {
    int fd;
    ~Fecha() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

}  // namespace anexo_mala_direta

QString pasta_anexos_mala_direta_empresa() {
    // A setting made only of spaces counts as not set. The fallback ends in the company number, so
    // company 3 gets ".../Anexos_Mala_Direta/3".
    if (!pasta_anexos_mala_direta.trimmed().isEmpty()) {
        return pasta_anexos_mala_direta.trimmed();
    }
    const QString servidor = pasta_servidor_local(diretorio_servidor);
    return junta_caminho(junta_caminho(servidor, QStringLiteral("Anexos_Mala_Direta")),
                         QString::number(empresa_atual));
}

namespace anexo_mala_direta {

// The file and the folder, under the reason.
QString aviso(const QString& arquivo) {
    return QStringLiteral("\r\rArquivo..:  ") + arquivo + QStringLiteral("\rPasta....:  ") +
           pasta_anexos_mala_direta_empresa() + QStringLiteral("\r\rVerifique...");
}

const char kIlegivel[] = "O Arquivo a ser vinculado à Mala Direta não pode ser Lido.";

}  // namespace anexo_mala_direta

QString problema_anexo_mala_direta(const QString& arquivo) {
    const QString base = anexo_mala_direta::base_resolvida();
    const QString aviso = anexo_mala_direta::aviso(arquivo);
    if (base.isEmpty()) {
        return QStringLiteral("A Pasta de Anexos da Mala Direta da Empresa não foi Encontrada.") + aviso;
    }
    const QFileInfo info(arquivo);
    // A link inside the folder is judged by the file it points to, so one leading elsewhere is
    // refused.
    const QString real = info.canonicalFilePath();
    if (real.isEmpty()) {
        return QStringLiteral("O Arquivo a ser vinculado à Mala Direta não foi Localizado.") + aviso;
    }
    if (!anexo_mala_direta::dentro(real, base)) {
        return QStringLiteral(
                   "O Arquivo a ser vinculado à Mala Direta deve estar na Pasta de Anexos da Mala "
                   "Direta da Empresa.") +
               aviso;
    }
    if (!QFileInfo(real).isFile() || !QFileInfo(real).isReadable()) {
        return QString::fromUtf8(anexo_mala_direta::kIlegivel) + aviso;
    }
    // Exactly 25 MB (26,214,400 bytes) still passes; one byte more does not.
    if (QFileInfo(real).size() > kLimiteAnexoMalaDireta) {
        return QStringLiteral("O Arquivo a ser vinculado à Mala Direta passa de 25 MB.") + aviso;
    }
    return {};
}

bool le_anexo_mala_direta(const QString& arquivo, net::MimeAttachment& anexo, QString* motivo) {
    if (const QString problema = problema_anexo_mala_direta(arquivo); !problema.isEmpty()) {
        if (motivo) {
            *motivo = problema;
        }
        return false;
    }
    // Changed between the check and the open (or unreadable to the open itself).
    const auto ilegivel = [&] {
        if (motivo) {
            *motivo = QString::fromUtf8(anexo_mala_direta::kIlegivel) + anexo_mala_direta::aviso(arquivo);
        }
        return false;
    };
    const QString base = anexo_mala_direta::base_resolvida();
    const QByteArray real = QFile::encodeName(QFileInfo(arquivo).canonicalFilePath());
    // The path is already resolved, so a link found now as its last part was put there after the
    // check, and O_NOFOLLOW makes the open fail.
    anexo_mala_direta::Fecha f{::open(real.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC)};
    if (f.fd < 0) {
        return ilegivel();
    }
    // The file opened, whatever was swapped in at its name since the check.
    char aberto[PATH_MAX];
    const QByteArray elo = "/proc/self/fd/" + QByteArray::number(f.fd);
    // `readlink` writes no terminating zero, so the path is built below from the length `n`.
    const ssize_t n = ::readlink(elo.constData(), aberto, sizeof aberto - 1);
    struct stat st {};
    if (n <= 0 || ::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        st.st_size > kLimiteAnexoMalaDireta ||
        !anexo_mala_direta::dentro(QFile::decodeName(QByteArray(aberto, static_cast<qsizetype>(n))),
                                   base)) {
        return ilegivel();
    }
    std::vector<char> dados(static_cast<std::size_t>(st.st_size));
    std::size_t lidos = 0;
    // One `read` may bring less than asked: of 10,000 bytes, a first read of 4,096 leaves 5,904
    // for the next. A file that shrank meanwhile ends early with 0 and is refused; an empty one
    // skips the loop.
    while (lidos < dados.size()) {
        const ssize_t r = ::read(f.fd, dados.data() + lidos, dados.size() - lidos);
        if (r < 0 && errno == EINTR) {
            continue;
        }
        if (r <= 0) {
            return ilegivel();
        }
        lidos += static_cast<std::size_t>(r);
    }
    // `anexo` is touched only from here on, so a failed read leaves it as it was. The name is that
    // of the path given, not of a link's target, and the type comes from the extension alone.
    anexo.fileName = QFileInfo(arquivo).fileName().toStdString();
    anexo.contentType = QMimeDatabase()
                            .mimeTypeForFile(QFileInfo(arquivo).fileName(), QMimeDatabase::MatchExtension)
                            .name()
                            .toStdString();
    anexo.data.assign(dados.data(), dados.size());
    return true;
}

}  // namespace zx::printing
