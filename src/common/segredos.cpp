#include "common/segredos.h"

#include "common/conexao_banco.h"
#include "common/envio_email.h"
#include "common/hash_registro.h"
#include "platform/crypto/certificate.h"
#include "platform/crypto/secret.h"
#include "platform/db/connection.h"
#include "platform/db/win1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace zx {
namespace {

constexpr char kMarca = '*';
const QString kNomeArquivo = QStringLiteral("segredos.chave");

QString& arquivo_definido() {
    static QString arquivo;
    return arquivo;
}

std::string mensagem_sem_chave(const QString& arquivo, const crypto::CryptoError& e) {
    if (e.code() == crypto::CryptoError::Code::FileNotFound) {
        return QStringLiteral(
                   "A chave dos segredos desta instalação não está neste computador: %1. "
                   "Copie esse arquivo do computador onde está o banco de dados, "
                   "legível somente pelo dono, e tente novamente.")
            .arg(arquivo)
            .toStdString();
    }
    return QStringLiteral("A chave dos segredos desta instalação não pode ser usada (%1): %2")
        .arg(arquivo, QString::fromStdString(e.what()))
        .toStdString();
}

// The main database attached in process, or through a server on this same machine.
bool banco_nesta_maquina() {
    const QString conexao = monta_caminho_banco_dados(QStringLiteral("DADOS.FDB"));
    const qsizetype dois_pontos = conexao.indexOf(QLatin1Char(':'));
    if (dois_pontos < 0) {
        return true;
    }
    const QString host = conexao.left(dois_pontos).section(QLatin1Char('/'), 0, 0);
    return host == QLatin1String("localhost") || host == QLatin1String("127.0.0.1");
}

std::string chave(bool cria) {
    const QString arquivo = arquivo_chave_segredos();
    try {
        if (cria) {
            QDir().mkpath(QFileInfo(arquivo).absolutePath());
            return crypto::readOrCreateKeyFile(arquivo.toStdString());
        }
        return crypto::readKeyFile(arquivo.toStdString());
    } catch (const crypto::CryptoError& e) {
        throw SegredoSemChave(arquivo, mensagem_sem_chave(arquivo, e));
    }
}

QByteArray de_base64(const QByteArray& texto, bool& ok) {
    auto r =
        QByteArray::fromBase64Encoding(texto.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    ok = r.decodingStatus == QByteArray::Base64DecodingStatus::Ok;
    return r.decoded;
}

QString destransforma(const QByteArray& bytes) {
    const QByteArray t = criptografa_texto(chave_senha_email(), bytes);
    return db::fromWin1252(std::string_view(t.constData(), static_cast<size_t>(t.size())));
}

// "*" and Base64 of the transform; a clear password may begin with the mark too.
bool marcada(const QByteArray& guardado, QByteArray& transformada) {
    const QByteArray t = guardado.trimmed();
    if (t.size() < 2 || t[0] != kMarca || (t.size() - 1) % 4 != 0) {
        return false;
    }
    bool ok = false;
    transformada = de_base64(t.mid(1), ok);
    return ok;
}

QString forma_antiga(const QByteArray& guardado, FormaAntiga antiga) {
    QByteArray transformada;
    switch (antiga) {
        case FormaAntiga::Claro:
            break;
        case FormaAntiga::Base64:
        case FormaAntiga::MarcadaOuBase64: {
            if (antiga == FormaAntiga::MarcadaOuBase64 && marcada(guardado, transformada)) {
                return destransforma(transformada);
            }
            // Not Base64 after all: a value typed straight into the row.
            bool ok = false;
            const QByteArray b = de_base64(guardado, ok);
            if (ok) {
                return QString::fromUtf8(b);
            }
            break;
        }
        case FormaAntiga::Transformada:
            return destransforma(guardado);
        case FormaAntiga::Marcada:
            if (marcada(guardado, transformada)) {
                return destransforma(transformada);
            }
            break;
    }
    return db::fromWin1252(
        std::string_view(guardado.constData(), static_cast<size_t>(guardado.size())));
}

}  // namespace

QString arquivo_chave_segredos() {
    if (!arquivo_definido().isEmpty()) {
        return arquivo_definido();
    }
    const std::string raiz = db::firebirdRoot();
    const QString pasta = raiz.empty()
                              ? QCoreApplication::applicationDirPath() + QStringLiteral("/firebird")
                              : QString::fromStdString(raiz);
    return pasta + QStringLiteral("/UDF/") + kNomeArquivo;
}

void define_arquivo_chave_segredos(const QString& arquivo) {
    arquivo_definido() = arquivo;
}

void cria_chave_segredos() {
    chave(true);
}

std::string chave_instalacao_segredos() {
    return chave(banco_nesta_maquina());
}

bool segredo_selado(const QString& guardado) {
    return crypto::isSealed(guardado.toStdString());
}

QString sela_segredo(const QString& claro) {
    if (claro.isEmpty()) {
        return {};
    }
    return QString::fromStdString(
        crypto::sealText(chave_instalacao_segredos(), claro.toStdString()));
}

QString abre_segredo(const QByteArray& guardado, FormaAntiga antiga) {
    const std::string_view texto(guardado.constData(), static_cast<size_t>(guardado.size()));
    if (!crypto::isSealed(texto)) {
        return guardado.isEmpty() ? QString() : forma_antiga(guardado, antiga);
    }
    const std::string k = chave(false);
    try {
        return QString::fromStdString(crypto::openText(k, texto));
    } catch (const crypto::CryptoError&) {
        throw std::runtime_error(
            QStringLiteral("A senha guardada não abre com a chave desta instalação (%1). "
                           "Informe-a novamente nas configurações.")
                .arg(arquivo_chave_segredos())
                .toStdString());
    }
}

QString abre_segredo(const QString& guardado, FormaAntiga antiga) {
    const std::string b = db::toWin1252(guardado);
    return abre_segredo(QByteArray(b.data(), static_cast<qsizetype>(b.size())), antiga);
}

}  // namespace zx
