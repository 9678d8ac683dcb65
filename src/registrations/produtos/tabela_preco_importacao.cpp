// "Importação dos Produtos": the filters of the products a price table takes in, handed back as
// a condition with its values. A member of the report window family: its " Opções de Filtro "
// codes, " Listar " boxes and "Limpar"/"Filtrar"/"Sair" are the family's; "Filtrar" closes the
// window with the condition instead of reading rows.

#include "registrations/produtos/tabela_preco.h"

#include "app/sessao.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "forms/relatorio.h"
#include "platform/ui/abort.h"

#include <QCheckBox>
#include <QShowEvent>

namespace zx::produtos {

std::string condicao_listagem_importacao(const ListagemImportacao& l) {
    std::string c;
    if (l.ativos != l.inativos) {
        c += l.ativos ? "  AND PR.INATIVO = '1'" : "  AND PR.INATIVO = '2'";
    }
    // Each sign ticked or none: no condition; otherwise the signs ticked, as one comparison.
    const int sinais = (l.positivo ? 4 : 0) | (l.zerado ? 2 : 0) | (l.negativo ? 1 : 0);
    static const char* const kComparacao[] = {"", " < 0", " = 0", " <= 0", " > 0", " <> 0", " >= 0", ""};
    if (*kComparacao[sinais]) {
        c += std::string("  AND PR.ESTOQUE") + kComparacao[sinais];
    }
    return c;
}

namespace {

const char* const kTelaImportacao = "frmmov_tabela_preco_venda_importacao";

forms::FiltroCodigo filtro_importacao(const char* chave, const char* legenda, const char* tabela, const char* coluna,
                                      const char* cadastro, const char* consulta) {
    forms::FiltroCodigo f;
    f.chave = QLatin1String(chave);
    f.legenda = QString::fromUtf8(legenda);
    f.rotulo = f.legenda;
    f.assunto = f.legenda;
    f.tabela = tabela;
    f.coluna = QLatin1String(coluna);
    f.tela_cadastro = QLatin1String(cadastro);
    f.tela_consulta = QLatin1String(consulta);
    return f;
}

forms::DeclaracaoRelatorio declaracao_importacao() {
    forms::DeclaracaoRelatorio d;
    // The filter window reads no rights of its own: it stands on the price table's.
    d.tela = QStringLiteral("frmmov_tabela_preco_venda");
    d.titulo = QStringLiteral("Importação dos Produtos");
    d.alias = QStringLiteral("PR");
    d.codigos = {
        filtro_importacao("grupo_produto", "Grupo do Produto", "CAD_GRUPO_PRODUTO", "SP.GRUPO_PRODUTO",
                          "frmcad_grupo_produto", "frmcons_grupo_produto"),
        filtro_importacao("subgrupo_produto", "SubGrupo do Produto", "CAD_SUBGRUPO_PRODUTO", "PR.SUBGRUPO_PRODUTO",
                          "frmcad_subgrupo_produto", "frmcons_subgrupo_produto"),
        filtro_importacao("linha_produto", "Linha do Produto", "CAD_LINHA_PRODUTO", "PR.LINHA_PRODUTO",
                          "frmcad_linha_produto", "frmcons_linha_produto"),
        filtro_importacao("fornecedor_produto", "Fornecedor do Produto", "CAD_PESSOA", "F.CADASTRO", "frmcad_pessoa",
                          "frmcons_pessoa"),
    };
    // The subgroup shows its group's description before its own.
    d.codigos[1].campo_nome =
        "COALESCE((SELECT G.DESCRICAO FROM CAD_GRUPO_PRODUTO G WHERE G.EMPRESA = CAD_SUBGRUPO_PRODUTO.EMPRESA "
        "AND G.CADASTRO = CAD_SUBGRUPO_PRODUTO.GRUPO_PRODUTO), '') || ' / ' || DESCRICAO";
    auto& fornecedor = d.codigos[3];
    fornecedor.campo_nome = "NOME";
    fornecedor.por_empresa = false;
    fornecedor.coluna_papel = "TIPO_FORNECEDOR";
    fornecedor.papel = QStringLiteral("Fornecedor");
    d.opcoes = {
        {QStringLiteral("gbfiltrar"),
         QStringLiteral(" Listar "),
         false,
         {{QStringLiteral("cbprodutos_ativos"), QStringLiteral("Produtos Ativos"), true},
          {QStringLiteral("cbprodutos_inativos"), QStringLiteral("Produtos Inativos")},
          {QStringLiteral("cbestoque_positivo"), QStringLiteral("Produtos com Estoque Positivo"), true},
          {QStringLiteral("cbestoque_zerado"), QStringLiteral("Produtos com Estoque Zerado")},
          {QStringLiteral("cbestoque_negativo"), QStringLiteral("Produtos com Estoque Negativo")}}},
        {QStringLiteral("gbagrupar"), QStringLiteral(" Agrupar por "), false, {}},
        {QStringLiteral("gbordenar"), QStringLiteral(" Ordem "), false, {}},
    };
    return d;
}

class Tfrmmov_tabela_preco_venda_importacao : public forms::JanelaRelatorio {
public:
    explicit Tfrmmov_tabela_preco_venda_importacao(QWidget* pai) : forms::JanelaRelatorio(declaracao_importacao(), pai) {
        setObjectName(QLatin1String(kTelaImportacao));
        carrega_dados_sessao();
        // Group and subgroup exclude each other: ticking one takes the other off with its fields.
        const auto exclui = [this](const char* marcado, const char* outro) {
            auto* cb = findChild<QCheckBox*>(QStringLiteral("cbfiltrar_") + QLatin1String(marcado));
            connect(cb, &QCheckBox::clicked, this, [this, outro](bool sim) {
                if (!sim) {
                    return;
                }
                const QString chave = QLatin1String(outro);
                findChild<QCheckBox*>(QStringLiteral("cbfiltrar_") + chave)->setChecked(false);
                for (const QString& nome : {QStringLiteral("sb") + chave, QStringLiteral("edt") + chave,
                                            QStringLiteral("edtdescricao_") + chave}) {
                    findChild<QWidget*>(nome)->hide();
                }
            });
        };
        exclui("grupo_produto", "subgrupo_produto");
        exclui("subgrupo_produto", "grupo_produto");
    }

    std::string condicao;
    std::map<std::string, db::Value> valores;

protected:
    void showEvent(QShowEvent* e) override {
        // The only person this window looks up is a supplier.
        consulta_clientes = consulta_vendedores = consulta_funcionarios = false;
        consulta_transportadoras = consulta_convenios = false;
        consulta_fornecedores = true;
        cliente_selecionado = fornecedor_selecionado = 0;
        cadastra_fornecedor = altera_fornecedor = cadastra_transportadora = altera_transportadora = false;
        origem_dados = QStringLiteral("Servidor");
        forms::JanelaRelatorio::showEvent(e);
    }

    // Nothing is read here: the condition goes back to the price table, which loads the products.
    void filtra_dados() override {
        ListagemImportacao l;
        l.ativos = marcada(QStringLiteral("cbprodutos_ativos"));
        l.inativos = marcada(QStringLiteral("cbprodutos_inativos"));
        l.positivo = marcada(QStringLiteral("cbestoque_positivo"));
        l.zerado = marcada(QStringLiteral("cbestoque_zerado"));
        l.negativo = marcada(QStringLiteral("cbestoque_negativo"));
        condicao = filtro_relatorio.toStdString() + condicao_listagem_importacao(l);
        valores = parametros();
        confirmado = true;
        accept();
        throw Abort();
    }
};

}  // namespace

bool escolhe_filtro_importacao(QWidget* pai, std::string& condicao, std::map<std::string, db::Value>& valores) {
    confirmado = false;
    Tfrmmov_tabela_preco_venda_importacao janela(pai);
    janela.exec();
    if (!confirmado) {
        return false;
    }
    condicao = janela.condicao;
    valores = janela.valores;
    return true;
}

}  // namespace zx::produtos
