#include "pos/fiscal_printer/chamada_ecf.h"

#include "common/log_erro.h"
#include "common/mensagens.h"
#include "platform/db/win1252.h"

#include <QFileInfo>

namespace zx::ecf {

bool BibliotecaEcf::carrega(const QString& caminho_absoluto) {
    descarrega();
    caminho_ = caminho_absoluto;
    if (caminho_absoluto.trimmed().isEmpty() || !biblioteca_.carrega(caminho_absoluto)) {
        return false;
    }
    liga_entradas();
    return true;
}

bool BibliotecaEcf::descarrega() {
    desliga_entradas();
    if (!biblioteca_.carregada()) {
        return true;
    }
    return biblioteca_.libera();
}

int entrada_ausente(const BibliotecaEcf& biblioteca, const char* nome) {
    const QString funcao = QString::fromLatin1(nome);
    QString mensagem;
    if (!biblioteca.carregada()) {
        const QString caminho =
            biblioteca.caminho().isEmpty() ? biblioteca.arquivo() : biblioteca.caminho();
        mensagem = QStringLiteral("Biblioteca da impressora fiscal não encontrada: ") + caminho;
    } else {
        mensagem = QStringLiteral("Função ") + funcao +
                   QStringLiteral(" não encontrada na biblioteca ") +
                   QFileInfo(biblioteca.caminho()).fileName();
    }
    grava_log_erro_ecf(funcao, mensagem);
    mostra_mensagem(mensagem);
    return kRetornoEntradaAusente;
}

std::string win1252(const QString& texto) {
    return db::toWin1252(texto);
}

QString de_win1252(std::string_view bytes) {
    if (const auto nul = bytes.find('\0'); nul != std::string_view::npos) {
        bytes = bytes.substr(0, nul);
    }
    return db::fromWin1252(bytes);
}

}  // namespace zx::ecf
