/*
 * Builds the shared pieces of the product listings: the option checkboxes a window declares, and
 * the SQL fragments, report labels and sort order derived from their state. The builders give each
 * checkbox an object name, and ListagemProduto later finds it in the window by that same name, so
 * the window's controls must exist before the object is constructed. Ticks are read afresh at each
 * query, while the bar code setting of the company is read once, in the constructor. The SQL
 * fragments are plain text to append to a query that uses the aliases PR, SP, GP and LP.
 */
#include "forms/listagem_produto.h"

#include "app/udm.h"
#include "common/uglobal.h"

#include <QCheckBox>
#include <QWidget>

#include <utility>
#include <vector>

namespace zx::forms {
namespace listagem_produto {

// These object names are the only link between the options declared below and the lookups in
// marcada(); a name that differs on either side reads as unticked, with no error.
const QString kAtivo = QStringLiteral("cblistar_produto_ativo");
const QString kInativo = QStringLiteral("cblistar_produto_inativo");
const QString kPositivo = QStringLiteral("cblistar_estoque_positivo");
const QString kZerado = QStringLiteral("cblistar_estoque_zerado");
const QString kNegativo = QStringLiteral("cblistar_estoque_negativo");
const QString kCadastro = QStringLiteral("cblistar_cadastro_produto");
const QString kCodigoBarra = QStringLiteral("cblistar_codigo_barra_produto");
const QString kAgruparNenhum = QStringLiteral("cbagrupar_nenhum");
const QString kAgruparGrupoSubgrupo = QStringLiteral("cbagrupar_grupo_subgrupo");
const QString kAgruparLocalizacao = QStringLiteral("cbagrupar_localizacao");

// Both forms are five characters long, so a mark takes the same number of characters ticked or
// not.
QString marca(bool marcado) {
    return marcado ? QStringLiteral("( X )") : QStringLiteral("(   )");
}

}  // namespace listagem_produto

// Returns an " AND ..." fragment to follow an existing condition. All three signs or none give an
// empty string, so rows with a null stock stay in; any comparison drops them, "<> 0" included.
QString condicao_sinais_estoque(const SinaisEstoque& s, const QString& coluna) {
    // Each sign ticked alone, or two of them: what they leave out of the three.
    const char* comparacao = nullptr;
    if (s.positivo && s.zerado && !s.negativo) {
        comparacao = ">= 0";
    } else if (s.positivo && !s.zerado && s.negativo) {
        comparacao = "<> 0";
    } else if (s.positivo && !s.zerado && !s.negativo) {
        comparacao = "> 0";
    } else if (!s.positivo && s.zerado && s.negativo) {
        comparacao = "<= 0";
    } else if (!s.positivo && s.zerado && !s.negativo) {
        comparacao = "= 0";
    } else if (!s.positivo && !s.zerado && s.negativo) {
        comparacao = "< 0";
    }
    if (!comparacao) {
        return {};
    }
    return QStringLiteral("  AND ") + coluna + u' ' + QLatin1String(comparacao);
}

// No sign ticked is printed as all three marked, because condicao_sinais_estoque filters nothing
// in either case. With only zerado ticked the line reads "(   ) Positivo", "( X ) Zerado", "(   )
// Negativo".
QString marcas_sinais_estoque(const SinaisEstoque& s) {
    const bool todos = !s.positivo && !s.zerado && !s.negativo;
    const QString entre(18, u' ');
    return QStringLiteral("   ") + listagem_produto::marca(todos || s.positivo) + QStringLiteral(" Positivo") + entre +
           listagem_produto::marca(todos || s.zerado) + QStringLiteral(" Zerado") + entre + listagem_produto::marca(todos || s.negativo) +
           QStringLiteral(" Negativo");
}

// A scalar subquery for a select list: the bar code with the lowest SEQ, or null when the product
// has none. `alias` is the outer product table and replaces both %1; it must differ from I, the
// alias used inside.
QString primeiro_codigo_barra(const QString& alias) {
    return QStringLiteral("(SELECT FIRST 1(I.CODIGO_BARRA)"
                          "        FROM CAD_IT_PRODUTO_CODIGO_BARRA I"
                          "        WHERE I.EMPRESA = %1.EMPRESA"
                          "          AND I.PRODUTO = %1.CADASTRO"
                          "        ORDER BY I.SEQ)")
        .arg(alias);
}

// Ticking one box unticks the other, but both may be left unticked. It listens to toggled, so a
// tick set by code counts too; the untick it causes arrives as false and goes no further.
void listar_exclusivas(QCheckBox* a, QCheckBox* b) {
    for (auto [cb, outro] : {std::pair{a, b}, std::pair{b, a}}) {
        QObject::connect(cb, &QCheckBox::toggled, outro, [outro = outro](bool marcado) {
            if (marcado) {
                outro->setChecked(false);
            }
        });
    }
}

FiltroCodigo filtro_localizacao_produto() {
    FiltroCodigo f;
    f.chave = QStringLiteral("localizacao_produto");
    f.legenda = QStringLiteral("Prateleira ( Localização Física )");
    f.rotulo = QStringLiteral("Localização Produto");
    f.assunto = QStringLiteral("Localização do Produto");
    f.tabela = "CAD_LOCALIZACAO_PRODUTO";
    f.tela_consulta = QStringLiteral("frmcons_localizacao_produto");
    f.tela_cadastro = QStringLiteral("frmcad_localizacao_produto");
    f.coluna = QStringLiteral("PR.LOCALIZACAO_PRODUTO");
    return f;
}

FiltroCodigo filtro_classificacao_fiscal_produto() {
    FiltroCodigo f;
    f.chave = QStringLiteral("classificacao_fiscal");
    f.legenda = QStringLiteral("Classificação Fiscal (NCM) do Produto");
    f.rotulo = QStringLiteral("Classificação Fiscal");
    f.assunto = QStringLiteral("Classificação Fiscal do Produto");
    f.tabela = "CAD_CLASSIFICACAO_FISCAL";
    // Switched off here, while the location filter above keeps the default.
    f.por_empresa = false;
    // Groups the eight digits of an NCM code as 4, 2 and 2, as in 8471.30.12.
    f.mascara = QStringLiteral("####.##.##");
    f.tela_consulta = QStringLiteral("frmcons_classificacao_fiscal_produto");
    f.tela_cadastro = QStringLiteral("frmcad_classificacao_fiscal_produto");
    f.coluna = QStringLiteral("PR.CLASSIFICACAO_FISCAL");
    return f;
}

// Call it once both checkboxes exist in the window. It listens to clicked, which setChecked does
// not emit, so marca_filtro has to be called by hand for the box unticked here. The callback is
// copied into the handlers and must stay valid as long as the window.
void grupo_subgrupo_exclusivos(QWidget* janela,
                               const std::function<void(QCheckBox*)>& marca_filtro) {
    auto* grupo = janela->findChild<QCheckBox*>(QStringLiteral("cbfiltrar_grupo_produto"));
    auto* subgrupo = janela->findChild<QCheckBox*>(QStringLiteral("cbfiltrar_subgrupo_produto"));
    for (auto [cb, outro] : {std::pair{grupo, subgrupo}, std::pair{subgrupo, grupo}}) {
        QObject::connect(cb, &QCheckBox::clicked, janela,
                         [cb = cb, outro = outro, marca_filtro](bool marcado) {
                             if (marcado && outro->isChecked()) {
                                 outro->setChecked(false);
                                 marca_filtro(outro);
                                 marca_filtro(cb);  // the focus back on its own code
                             }
                         });
    }
}

// "Nenhum" starts ticked. agrupamento() does not read that box: it is the answer when neither of
// the other two is ticked.
GrupoOpcoes agrupar_produto() {
    return {QStringLiteral("gbagrupar"),
            QStringLiteral(" Agrupar por "),
            true,
            {{listagem_produto::kAgruparNenhum, QStringLiteral("Nenhum"), true},
             {listagem_produto::kAgruparGrupoSubgrupo, QStringLiteral("Grupo / SubGrupo"), false},
             {listagem_produto::kAgruparLocalizacao,
              QStringLiteral("Prateleira ( Localização Física )"), false}}};
}

// The returned function keeps only a pointer to `campo`, not a copy, so pass a string literal or
// text that outlives the report.
std::function<QString(report::Context&)> descricao_rodape(const char* campo) {
    return [campo = QLatin1String(campo)](report::Context& c) {
        return c.text(campo) + QStringLiteral(" ==>");
    };
}

// False as well when there is no data module, or its company query is closed or empty. The
// comparison ignores surrounding spaces but not letter case.
bool codigo_barras_simples() {
    if (!dm || !dm->qryempresa.active() || dm->qryempresa.isEmpty()) {
        return false;
    }
    return dm->qryempresa.fieldByName("TIPO_CODIGO_BARRAS").asString().trimmed() == QLatin1String("Simples");
}

Opcao ListagemProduto::produtos_ativos(bool marcada) {
    return {listagem_produto::kAtivo, QStringLiteral("Produtos Ativos"), marcada};
}
Opcao ListagemProduto::produtos_inativos(bool marcada) {
    return {listagem_produto::kInativo, QStringLiteral("Produtos Inativos"), marcada};
}
Opcao ListagemProduto::estoque_positivo(bool marcada) {
    return {listagem_produto::kPositivo, QStringLiteral("Produtos com Estoque Positivo"), marcada};
}
Opcao ListagemProduto::estoque_zerado(bool marcada) {
    return {listagem_produto::kZerado, QStringLiteral("Produtos com Estoque Zerado"), marcada};
}
Opcao ListagemProduto::estoque_negativo(bool marcada) {
    return {listagem_produto::kNegativo, QStringLiteral("Produtos com Estoque Negativo"), marcada};
}
Opcao ListagemProduto::cadastro_produto(bool marcada) {
    return {listagem_produto::kCadastro, QStringLiteral("Listar Cadastro do Produto"), marcada};
}
Opcao ListagemProduto::codigo_barra_produto(bool marcada) {
    return {listagem_produto::kCodigoBarra, QStringLiteral("Listar Código de Barra do Produto"), marcada};
}

// A window lacking either of the two boxes is left as it is. Otherwise they exclude each other and
// show only under the "Simples" setting.
ListagemProduto::ListagemProduto(QWidget* janela) : janela_(janela), simples_(codigo_barras_simples()) {
    auto* cadastro = janela_->findChild<QCheckBox*>(listagem_produto::kCadastro);
    auto* barra = janela_->findChild<QCheckBox*>(listagem_produto::kCodigoBarra);
    if (!cadastro || !barra) {
        return;
    }
    listar_exclusivas(cadastro, barra);
    cadastro->setVisible(simples_);
    barra->setVisible(simples_);
}

// A checkbox the window does not have counts as unticked, so a listing may offer just some of the
// options.
bool ListagemProduto::marcada(const QString& nome) const {
    const auto* cb = janela_->findChild<QCheckBox*>(nome);
    return cb && cb->isChecked();
}

// Both boxes ticked or both unticked mean no restriction; a single one selects '1' for active or
// '2' for inactive.
QString ListagemProduto::condicao_ativos(const QString& coluna) const {
    const bool ativos = marcada(listagem_produto::kAtivo);
    if (ativos == marcada(listagem_produto::kInativo)) {
        return {};
    }
    return QStringLiteral("  AND ") + coluna + (ativos ? QStringLiteral(" = '1'") : QStringLiteral(" = '2'"));
}

// Uses the same test as condicao_ativos, so the title names a situation only when the query is
// restricted to it.
QString ListagemProduto::fim_titulo() const {
    const bool ativos = marcada(listagem_produto::kAtivo);
    if (ativos == marcada(listagem_produto::kInativo)) {
        return {};
    }
    return ativos ? QStringLiteral(" Ativos") : QStringLiteral(" Inativos");
}

SinaisEstoque ListagemProduto::sinais() const {
    return {marcada(listagem_produto::kPositivo), marcada(listagem_produto::kZerado), marcada(listagem_produto::kNegativo)};
}

// Appends to the filter and to the three report texts, which are not cleared here. Each text gets
// exactly one line, the complement a mere blank, so that label, complement and value stay on the
// same row; the last line goes without the carriage return.
void ListagemProduto::monta_estoque(QString& filtro, const QString& coluna, bool ultima_linha) const {
    const SinaisEstoque s = sinais();
    filtro += condicao_sinais_estoque(s, coluna);
    const QString fim = ultima_linha ? QString() : QString(QChar(13));
    rotulos_filtro_relatorio += QStringLiteral("Produtos com Estoque ==>") + fim;
    complemento_filtro_relatorio += QStringLiteral(" ") + fim;
    valores_filtro_relatorio += marcas_sinais_estoque(s) + fim;
}

// Hiding a box does not untick it, so the setting is tested again here.
bool ListagemProduto::codigo_barra() const {
    return simples_ && marcada(listagem_produto::kCodigoBarra);
}

// Should both boxes be ticked, group and subgroup win over location.
AgrupamentoProduto ListagemProduto::agrupamento() const {
    if (marcada(listagem_produto::kAgruparGrupoSubgrupo)) {
        return AgrupamentoProduto::GrupoSubgrupo;
    }
    return marcada(listagem_produto::kAgruparLocalizacao) ? AgrupamentoProduto::Localizacao
                                                          : AgrupamentoProduto::Nenhum;
}

// Descriptions can repeat, so each grouping description is paired with its code; otherwise two
// groups with the same name would have their products interleaved. `numerica` puts the code first,
// else the description leads. PR.CADASTRO comes last as the tie-break.
std::string ordem_produto(AgrupamentoProduto agrupamento, bool numerica, const char* envolvente) {
    std::vector<const char*> chaves;
    switch (agrupamento) {
    case AgrupamentoProduto::GrupoSubgrupo:
        chaves = numerica ? std::vector<const char*>{"SP.GRUPO_PRODUTO", "GP.DESCRICAO", "PR.SUBGRUPO_PRODUTO",
                                                     "SP.DESCRICAO", "PR.CADASTRO"}
                          : std::vector<const char*>{"GP.DESCRICAO", "SP.GRUPO_PRODUTO", "SP.DESCRICAO",
                                                     "PR.SUBGRUPO_PRODUTO", "PR.DESCRICAO", "PR.CADASTRO"};
        break;
    case AgrupamentoProduto::Localizacao:
        chaves = numerica ? std::vector<const char*>{"PR.LOCALIZACAO_PRODUTO", "LP.DESCRICAO", "PR.CADASTRO"}
                          : std::vector<const char*>{"LP.DESCRICAO", "PR.LOCALIZACAO_PRODUTO", "PR.DESCRICAO",
                                                     "PR.CADASTRO"};
        break;
    case AgrupamentoProduto::Nenhum:
        chaves = numerica ? std::vector<const char*>{"PR.CADASTRO"}
                          : std::vector<const char*>{"PR.DESCRICAO", "PR.CADASTRO"};
        break;
    }
    std::string ordem = "\n ORDER BY ";
    for (std::size_t i = 0; i < chaves.size(); ++i) {
        std::string chave = chaves[i];
        // For a query wrapped in an outer one, whose columns must be named with an underscore:
        // with "T", PR.CADASTRO becomes T.PR_CADASTRO. Null leaves the keys as they are; an empty
        // string does not count as null. Every key needs its dot, since the position found is used
        // unchecked.
        if (envolvente) {
            chave[chave.find('.')] = '_';
            chave = std::string(envolvente) + "." + chave;
        }
        ordem += (i ? ", " : "") + chave;
    }
    return ordem;
}

}  // namespace zx::forms
