/*
 * Reads a whole file into memory up to a given size and reports a refusal as a value rather than
 * an exception. The reader checks existence, kind, size and, on request, control characters, and
 * stops at the first problem with its cause and position in the result. That result can then word
 * the cause for the user, using the size formatter for the limit.
 */
#include "common/arquivo_limitado.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace zx {

// Uses a unit when it divides exactly or when the size reaches 10 MB, where the fraction is
// dropped: 2048 gives "2 KB", 1536 gives "1536 bytes" and 11010048, which is 10.5 MB, gives "10
// MB".
QString texto_tamanho(qint64 bytes) {
    constexpr qint64 kKb = 1024;
    constexpr qint64 kMb = 1024 * kKb;
    if (bytes >= kMb && bytes % kMb == 0) {
        return QStringLiteral("%1 MB").arg(bytes / kMb);
    }
    if (bytes >= 10 * kMb) {
        return QStringLiteral("%1 MB").arg(bytes / kMb);
    }
    if (bytes >= kKb && bytes % kKb == 0) {
        return QStringLiteral("%1 KB").arg(bytes / kKb);
    }
    return QStringLiteral("%1 bytes").arg(bytes);
}

QString ArquivoLido::motivo() const {
    switch (falha) {
        case Falha::Nenhuma:
            return {};
        case Falha::Ausente:
            return QStringLiteral("arquivo não encontrado");
        case Falha::NaoArquivo:
            return QStringLiteral("não é um arquivo");
        case Falha::Ilegivel:
            return QStringLiteral("arquivo não pode ser lido");
        case Falha::GrandeDemais: {
            // Just past the limit both round to the same text: then the bytes tell them apart.
            QString arquivo = texto_tamanho(tamanho);
            QString limite_texto = texto_tamanho(limite);
            // With a limit of 10485760, a file one byte larger also reads "10 MB"; the message
            // then shows 10.485.761 bytes against 10.485.760 bytes (10 MB).
            if (arquivo == limite_texto) {
                const QLocale br(QLocale::Portuguese, QLocale::Brazil);
                arquivo = br.toString(tamanho) + QStringLiteral(" bytes");
                limite_texto = br.toString(limite) + QStringLiteral(" bytes (") + limite_texto + QStringLiteral(")");
            }
            return QStringLiteral("arquivo com %1, acima do limite de %2").arg(arquivo, limite_texto);
        }
        case Falha::Controle:
            return QStringLiteral("caractere de controle (código %1) na linha %2, posição %3")
                .arg(caractere)
                .arg(linha)
                .arg(coluna);
    }
    return {};
}

ArquivoLido le_arquivo_limitado(const QString& caminho, qint64 limite, bool recusa_controle) {
    ArquivoLido r;
    r.limite = limite;
    const QFileInfo info(caminho);
    if (!info.exists()) {
        r.falha = ArquivoLido::Falha::Ausente;
        return r;
    }
    QFile f(caminho);
    // The size is asked of the file opened, not of the name, which may change in between.
    if (!info.isFile() || !f.open(QIODevice::ReadOnly) || f.isSequential()) {
        // A file that opened but is sequential, such as a pipe, has no size to check and counts as
        // not a file. What remains is a regular file that would not open.
        r.falha = f.isOpen() || !info.isFile() ? ArquivoLido::Falha::NaoArquivo
                                               : ArquivoLido::Falha::Ilegivel;
        return r;
    }
    r.tamanho = f.size();
    if (r.tamanho > limite) {
        r.falha = ArquivoLido::Falha::GrandeDemais;
        return r;
    }
    // Asking for one byte beyond the limit reveals a file that grew after the size check without
    // loading all of it: with a limit of 100, 101 bytes mean refusal.
    r.dados = f.read(limite + 1);
    if (f.error() != QFileDevice::NoError) {
        r.dados.clear();
        r.falha = ArquivoLido::Falha::Ilegivel;
        return r;
    }
    if (r.dados.size() > limite) {
        r.tamanho = f.size();
        r.dados.clear();
        r.falha = ArquivoLido::Falha::GrandeDemais;
        return r;
    }
    r.tamanho = r.dados.size();
    if (!recusa_controle) {
        return r;
    }
    // One final 1A byte, the old DOS end-of-file mark, is dropped before the scan so that it is
    // not refused. tamanho still counts it.
    if (r.dados.endsWith('\x1A')) {
        r.dados.chop(1);
    }
    int linha = 1;
    qsizetype inicio_linha = 0;
    for (qsizetype i = 0; i < r.dados.size(); ++i) {
        // Without the unsigned type, bytes above 7F could be negative and accented text would be
        // taken for control characters.
        const auto c = static_cast<unsigned char>(r.dados[i]);
        if (c == '\n') {
            ++linha;
            inicio_linha = i + 1;
        } else if ((c < 0x20 && c != '\t' && c != '\r') || c == 0x7F) {
            r.falha = ArquivoLido::Falha::Controle;
            r.linha = linha;
            r.coluna = static_cast<int>(i - inicio_linha + 1);
            r.caractere = c;
            // As in the other failures, no content is handed back with a refusal.
            r.dados.clear();
            return r;
        }
    }
    return r;
}

}  // namespace zx
