/*
 * Checks an update package kept on disk and the files lying beside it. The signature is verified
 * first, then the entry names, and last the local files are compared byte for byte with the
 * package's entries. The functions that look for a problem return its text for the user, and an
 * empty string stands for no problem, so callers must test for empty.
 */
#include "common/pacote_atualizacao.h"

#include "platform/crypto/file_signature.h"
#include "platform/os/zip_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

namespace zx {
namespace pacote_atualizacao {

// The vendor's key: the setting's file, else the built-in one. Empty, with the reason, when
// the setting names a file that cannot be read.
std::string chave_publica(QString& motivo) {
    if (arquivo_chave_atualizacao.trimmed().isEmpty()) {
        return chave_atualizacao_embutida();
    }
    QFile f(arquivo_chave_atualizacao.trimmed());
    // A file over 64 KiB is refused like an unreadable one, before it is read into memory.
    if (!f.open(QIODevice::ReadOnly) || f.size() > 64 * 1024) {
        motivo = QStringLiteral("chave pública do fabricante ilegível: ") + f.fileName();
        return {};
    }
    return f.readAll().toStdString();
}

// Lets unique_ptr free the reader on the early returns of problema_arquivos_pacote as well as at
// its end.
struct LiberaLeitor {
    void operator()(archive* a) const { archive_read_free(a); }
};

// Whether the local file holds exactly the bytes the reader is positioned on.
bool mesmo_conteudo(archive* a, const QString& local) {
    QFile f(local);
    if (!f.open(QIODevice::ReadOnly)) {
        return false;
    }
    const void* bloco = nullptr;
    size_t tamanho = 0;
    la_int64_t posicao = 0;
    qint64 lidos = 0;
    int r = ARCHIVE_OK;
    // Reading moves the archive through the entry's data, so an entry can be compared only once
    // per pass. Blocks come with their own offset, which may lie ahead of the bytes read so far.
    while ((r = archive_read_data_block(a, &bloco, &tamanho, &posicao)) == ARCHIVE_OK) {
        // A sparse entry's holes are zeros in the unpacked file.
        if (posicao != lidos) {
            // With a block of 4096 bytes at 0 and the next at 8192, the 4096 local bytes between
            // them must all be zero.
            const QByteArray buraco = f.read(posicao - lidos);
            if (buraco.size() != posicao - lidos || buraco.count('\0') != buraco.size()) {
                return false;
            }
        }
        const QByteArray local_bloco = f.read(static_cast<qint64>(tamanho));
        // The size goes first: a local file that ends early gives a shorter block, and memcmp must
        // not read past it.
        if (local_bloco.size() != static_cast<qsizetype>(tamanho) ||
            std::memcmp(local_bloco.constData(), bloco, tamanho) != 0) {
            return false;
        }
        lidos = posicao + static_cast<la_int64_t>(tamanho);
    }
    // Both are needed: the data has to end without a read error, and the local file must have no
    // bytes beyond it.
    return r == ARCHIVE_EOF && f.atEnd();
}

}  // namespace pacote_atualizacao

bool nome_sai_da_pasta(const QString& nome) {
    // Absolute paths with either slash and drive prefixes such as "C:x" count as leaving, whatever
    // system runs this.
    if (nome.startsWith(QLatin1Char('/')) || nome.startsWith(QLatin1Char('\\')) ||
        (nome.size() >= 2 && nome[1] == QLatin1Char(':'))) {
        return true;
    }
    static const QRegularExpression separador(QStringLiteral("[/\\\\]"));
    for (const QString& parte : nome.split(separador)) {
        // Whole parts are compared, so "a..b/x" passes while "a/../x" is reported even though it
        // would stay inside.
        if (parte == QLatin1String("..")) {
            return true;
        }
    }
    return false;
}

QString nome_fora_da_pasta(const QStringList& nomes) {
    for (const QString& nome : nomes) {
        if (nome_sai_da_pasta(nome)) {
            return nome;
        }
    }
    return {};
}

QString problema_assinatura_pacote(const QString& pacote, const QByteArray& assinatura) {
    if (assinatura.isEmpty()) {
        return QStringLiteral("pacote sem assinatura");
    }
    QString motivo;
    const std::string chave = pacote_atualizacao::chave_publica(motivo);
    if (chave.empty()) {
        return motivo;
    }
    std::string razao;
    switch (crypto::verifyFileSignature(QFile::encodeName(pacote).toStdString(),
                                        assinatura.toStdString(), chave, &razao)) {
        case crypto::FileSignatureCheck::Valid:
            return {};
        case crypto::FileSignatureCheck::Invalid:
            return QStringLiteral("a assinatura não é a do fabricante sobre este pacote");
        case crypto::FileSignatureCheck::BadKey:
            return QStringLiteral("chave pública do fabricante inválida (") +
                   QString::fromStdString(razao) + QLatin1Char(')');
        // The text after the switch serves this case and carries the reason given by the check.
        case crypto::FileSignatureCheck::Unreadable:
            break;
    }
    return QStringLiteral("pacote ilegível (") + QString::fromStdString(razao) + QLatin1Char(')');
}

QString problema_assinatura_guardada(const QString& arquivo) {
    QFile f(arquivo + kExtensaoAssinatura);
    if (!f.open(QIODevice::ReadOnly)) {
        return QStringLiteral("pacote sem assinatura");
    }
    // The size is tested before readAll(), so an oversized file is not loaded.
    if (f.size() > kTamanhoMaximoAssinatura) {
        return QStringLiteral("a assinatura não é a do fabricante sobre este pacote");
    }
    return problema_assinatura_pacote(arquivo, f.readAll());
}

QString problema_pacote_guardado(const QString& pacote) {
    // Entries are listed only after the signature check reports no problem.
    if (const QString problema = problema_assinatura_guardada(pacote); !problema.isEmpty()) {
        return problema;
    }
    QString motivo;
    const auto nomes = os::archiveEntries(pacote, &motivo);
    if (!nomes) {
        return QStringLiteral("pacote danificado (") + motivo + QLatin1Char(')');
    }
    if (const QString fora = nome_fora_da_pasta(*nomes); !fora.isEmpty()) {
        return QStringLiteral("o pacote traz um arquivo fora da pasta Upgrade: ") + fora;
    }
    return {};
}

QString problema_arquivos_pacote(const QString& pasta, const QStringList& arquivos) {
    const QString pacote = QDir(pasta).filePath(kPacoteAtualizacao);
    if (!QFileInfo::exists(pacote)) {
        return QStringLiteral("nenhum pacote de atualização em ") + pasta;
    }
    if (const QString problema = problema_pacote_guardado(pacote); !problema.isEmpty()) {
        return problema;
    }
    // Each file by its name alone, as the package is unpacked; the last entry of a name wins.
    std::map<QString, bool> confere;
    for (const QString& a : arquivos) {
        // False until an entry matches, so a file the package does not hold ends up reported.
        // Names are matched with their case.
        confere[QFileInfo(a).fileName()] = false;
    }
    std::unique_ptr<archive, pacote_atualizacao::LiberaLeitor> a(archive_read_new());
    archive_read_support_format_all(a.get());
    archive_read_support_filter_all(a.get());
    if (archive_read_open_filename(a.get(), QFile::encodeName(pacote).constData(), 64 * 1024) !=
        ARCHIVE_OK) {
        return QStringLiteral("pacote danificado");
    }
    archive_entry* e = nullptr;
    // The loop ends at the first result other than ARCHIVE_OK, end of archive or error alike;
    // names not reached by then stay false.
    while (archive_read_next_header(a.get(), &e) == ARCHIVE_OK) {
        const char* caminho = archive_entry_pathname_utf8(e);
        QString nome = QString::fromUtf8(caminho ? caminho : "");
        // Without a slash both searches give -1 and the whole name is kept; "Upgrade/x.exe" has
        // its slash at 7, so the text from 8 on, "x.exe", remains.
        nome = nome.mid(std::max(nome.lastIndexOf(QLatin1Char('/')), nome.lastIndexOf(QLatin1Char('\\'))) + 1);
        const auto item = confere.find(nome);
        if (item == confere.end() || archive_entry_filetype(e) != AE_IFREG) {
            continue;
        }
        const QString local = QDir(pasta).filePath(nome);
        item->second = pacote_atualizacao::mesmo_conteudo(a.get(), local);
    }
    for (const auto& [nome, igual] : confere) {
        if (!igual) {
            return QStringLiteral("o arquivo ") + nome +
                   QStringLiteral(" da pasta Upgrade não é o do pacote assinado");
        }
    }
    return {};
}

}  // namespace zx
