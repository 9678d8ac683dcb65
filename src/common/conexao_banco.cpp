#include "common/conexao_banco.h"

#include "common/uglobal.h"

namespace zx {
namespace {

bool pastaWindows(const QString& pasta) {
    return pasta.size() >= 2 && pasta[1] == QLatin1Char(':');
}

}  // namespace

QString troca_barra_invertida(QString texto) {
    return texto.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString monta_conexao_banco_dados(const QString& pasta) {
    QString host;
    QString caminho;
    if (pasta.startsWith(QLatin1String("\\\\")) || pasta.startsWith(QLatin1String("//"))) {
        const QString semBarras = pasta.mid(2);
        const QChar sep = pasta[0];
        const auto fim = semBarras.indexOf(sep);
        host = fim < 0 ? semBarras : semBarras.left(fim);
        const QString resto = fim < 0 ? QString() : semBarras.mid(fim + 1);
        if (!diretorio_linux.trimmed().isEmpty()) {
            caminho = diretorio_linux + resto;
        } else if (resto.size() >= 2 && resto[1] == sep) {
            caminho = resto.left(1) + QLatin1Char(':') + resto.mid(1);
        } else {
            caminho = QLatin1String("C:\\") + resto;
        }
    } else if (pastaWindows(pasta)) {
        host = QStringLiteral("127.0.0.1");
        caminho = pasta;
    } else {
        // A folder of this machine: opened in process by the embedded engine.
        return pasta;
    }
    // Without a port the server's default one is used.
    const QString porta = porta_servidor.trimmed();
    return porta.isEmpty() ? host + QLatin1Char(':') + caminho
                           : host + QLatin1Char('/') + porta + QLatin1Char(':') + caminho;
}

QString monta_caminho_banco_dados(const QString& arquivo) {
    QString texto = monta_conexao_banco_dados(diretorio_servidor);
    const bool barraInvertida = texto.contains(QLatin1Char('\\'));
    if (!texto.endsWith(QLatin1Char('/')) && !texto.endsWith(QLatin1Char('\\'))) {
        texto += barraInvertida ? QLatin1Char('\\') : QLatin1Char('/');
    }
    texto += arquivo;
    if (!diretorio_linux.trimmed().isEmpty()) {
        texto = troca_barra_invertida(texto);
    }
    return texto;
}

QString pasta_servidor_local(const QString& pasta) {
    const bool unc =
        pasta.startsWith(QLatin1String("\\\\")) || pasta.startsWith(QLatin1String("//"));
    if (!unc) {
        return pastaWindows(pasta) ? QString() : pasta;
    }
    if (diretorio_linux.trimmed().isEmpty()) {
        return {};
    }
    // The same folder the connection text names on the server.
    const QString semBarras = pasta.mid(2);
    const auto fim = semBarras.indexOf(pasta[0]);
    const QString resto = fim < 0 ? QString() : semBarras.mid(fim + 1);
    return troca_barra_invertida(diretorio_linux + resto);
}

QString caminho_arquivo_servidor(const QString& nome) {
    const QString pasta = pasta_servidor_local(diretorio_servidor);
    if (pasta.isEmpty()) {
        return {};
    }
    return pasta.endsWith(QLatin1Char('/')) ? pasta + nome : pasta + QLatin1Char('/') + nome;
}

QString caminho_banco_frente_caixa() {
    return monta_caminho_banco_dados(QString::fromLatin1(kArquivoBancoFrenteCaixa));
}

}  // namespace zx
