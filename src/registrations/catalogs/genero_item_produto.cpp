// Item genres: a long free-text description in a memo, listed whole in memory by the lookup.

#include "registrations/catalogs/catalogos.h"

namespace zx::catalogos {

Membro membro_genero_item_produto() {
    const QString sujeito = QStringLiteral("Gênero do Item da Mercadoria / Serviço");
    Membro m;
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_genero_item_produto");
    d.titulo = QStringLiteral("Cadastro do ") + sujeito;
    d.tela_consulta = QStringLiteral("frmcons_genero_item_produto");
    d.tabela = "CAD_GENERO_ITEM_PRODUTO";
    d.chave = forms::FonteChave::MaiorMaisUm;
    d.descricao = ui::memo("medescricao", QStringLiteral("Descrição do ") + sujeito, "DESCRICAO", 407, 90)
                      .maiusculas()
                      .obrigatorio();
    d.rotulo_vazio = QStringLiteral("Descrição do ") + sujeito;
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir o ") + sujeito;
    d.exclusao_pelo_codigo = true;
    d.item_exclusao = sujeito;
    d.mensagem_inexistente = QStringLiteral("Cadastro do ") + sujeito + QStringLiteral(" não Informado ou Inexistente. Verifique...");
    d.nada_escolhido = -1;
    d.semente_descricao = false;

    auto& c = m.consulta;
    c.tela = d.tela_consulta;
    c.titulo = QStringLiteral("Consulta do ") + sujeito;
    c.tabela = d.tabela;
    c.titulo_descricao = QStringLiteral("Descrição do ") + sujeito;
    c.tamanho_descricao = 150;
    c.nada_escolhido = -1;
    c.em_memoria = true;
    return m;
}

}  // namespace zx::catalogos
