#include "pos/dialogos/servidor_frente_caixa.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "common/mensagens.h"
#include "common/uglobal.h"

namespace zx {

bool frente_caixa_on_line() {
    return !falha_conexao_servidor && !modo_off_line;
}

bool abre_cadastro_frente_caixa(const QString& tela, QWidget* janela) {
    if (!frente_caixa_on_line()) {
        mostra_mensagem(
            QStringLiteral("Não Foi Possível Estabelecer Conexão com o Servidor. Verifique..."));
        return false;
    }
    if (tela == QLatin1String("frmcad_pessoa")) {
        // A new person, not the one chosen last.
        limpa_selecao_pessoa();
    }
    abreTela(tela, janela);
    tela_sistema_atual = busca_codigo_tela_frente_caixa(QStringLiteral("frmmov_cupom_fiscal"));
    return true;
}

}  // namespace zx
