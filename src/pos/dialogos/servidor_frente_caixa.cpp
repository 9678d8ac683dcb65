/*
 * Opens registrations and the person lookup for the till, trading data with those windows through
 * shared globals: role flags, start text and a zeroed code go in before the window opens, and the
 * code is read once it closes.
 */
#include "pos/dialogos/servidor_frente_caixa.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"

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

int consulta_pessoa_frente_caixa(PessoaFrenteCaixa papel, const QString& texto, QWidget* janela) {
    consulta_clientes = papel == PessoaFrenteCaixa::Cliente;
    consulta_vendedores = papel == PessoaFrenteCaixa::Vendedor;
    // The remaining roles are switched off too, so one left on by an earlier lookup cannot join
    // this one.
    consulta_fornecedores = consulta_transportadoras = consulta_funcionarios = consulta_convenios =
        false;
    texto_retorno = texto;
    // Zeroed first: a lookup that closes without storing a code answers 0, not an earlier choice.
    codigo_retorno = 0;
    aplica_origem_dados_frente_caixa();
    abreTela(QStringLiteral("frmcons_pessoa"), janela);
    // The seller's role is never left on for the lookups that follow.
    consulta_vendedores = false;
    return codigo_retorno;
}

}  // namespace zx
