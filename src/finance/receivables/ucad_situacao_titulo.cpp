/*
 * Fills in a catalogue member for the title situations; the registration reuses the screen and
 * table names of the lookup declaration, so both sides stay on one table. Besides its code and
 * description, a situation has one check box, with a default of its own.
 */
#include "finance/receivables/ucad_situacao_titulo.h"

#include "finance/receivables/ucons_situacao_titulo.h"
#include "registrations/catalogs/catalogos.h"

namespace zx::receber {

catalogos::Membro membro_situacao_titulo() {
    catalogos::Membro m;
    m.consulta = declaracao_consulta_situacao_titulo();
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_situacao_titulo");
    d.titulo = QStringLiteral("Cadastro da Situação do Título");
    d.tela_consulta = m.consulta.tela;
    d.tabela = m.consulta.tabela;
    d.por_empresa = true;
    d.chave = forms::FonteChave::Gerador;
    d.descricao = ui::edit("edtdescricao", QStringLiteral("Descrição da Situação do Título"), "DESCRICAO", 407)
                      .maiusculas()
                      .obrigatorio()
                      .maximo(50);
    // The flag only travels with the situation; what it means for the cash flow is decided there.
    d.extras = {ui::check("cbnao_gera_fluxo_financeiro", QStringLiteral("Não Gera Fluxo Financeiro"),
                          "NAO_GERA_FLUXO_FINANCEIRO")};
    // A new situation starts with 1 in this field. The name has to match the field of the check
    // box above, or the default would not reach it.
    d.padroes = {{"NAO_GERA_FLUXO_FINANCEIRO", QStringLiteral("1")}};
    d.rotulo_vazio = QStringLiteral("Descrição da Situação do Título");
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir a Situação do Título");
    d.item_exclusao = QStringLiteral("Situação do Título");
    d.mensagem_inexistente = QStringLiteral("Cadastro da Situação do Título não Informado ou Inexistente. Verifique...");
    return m;
}

}  // namespace zx::receber
