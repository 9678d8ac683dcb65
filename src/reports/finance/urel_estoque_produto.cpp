/*
 * Registers the window of a report on available product stock, with optional prices and several
 * groupings. The declaration lists the filters and options; the window adds a subgroup range and a
 * free-text reference. In a run, valida_membro checks the reference, monta_membro completes the
 * condition, the title and the printed filter lines, consulta puts the SELECT around that
 * condition, and escolhe_relatorio builds the page. The last two both ask agrupamento() and
 * venda(), so that the columns printed are among those read.
 */
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "forms/curva_abc.h"
#include "forms/listagem_produto.h"
#include "forms/relatorio.h"
#include "platform/report/report.h"
#include "platform/ui/abort.h"
#include "reports/finance/telas_relatorios_financeiros.h"
#include "reports/purchasing_stock/estoque_produto.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zx::relatorios_financeiros {
namespace estoque_produto {

using forms::ColunaRelatorio;
using forms::FiltroCodigo;
using forms::ListagemProduto;
using relatorios_compras_estoque::AgrupamentoEstoque;
using report::Align;

const QString kTela = QStringLiteral("frmrel_estoque_produto");
const QString kTitulo = QStringLiteral("Relatório do Estoque dos Produtos");
const QString kContagem = QStringLiteral("Produtos");
const QString kReferencia = QStringLiteral("cbfiltrar_referencia");

// What the product has for sale now: a null committed quantity commits nothing.
const char* const kDisponivel = "(COALESCE(PR.ESTOQUE, 0) - COALESCE(PR.ESTOQUE_EMPENHADO, 0))";

// The supplier, and the family, line and tyre size, read only for the layouts that print them.
const char* const kColunasFornecedor = ",\n        PR.FORNECEDOR FORNECEDOR, F.NOME NOME_FORNECEDOR";
// Goes with the supplier columns above: consulta adds the two under the same test, since columns
// without their join would make the SQL fail.
const char* const kJuncaoFornecedor = "\n LEFT OUTER JOIN CAD_PESSOA F ON F.CADASTRO = PR.FORNECEDOR";
// Starts with a comma because it continues a select list that already has columns.
const char* const kColunasFamilia = R"sql(,
        PR.FAMILIA FAMILIA, FA.DESCRICAO DESCRICAO_FAMILIA, PR.LINHA_PRODUTO LINHA_PRODUTO,
        L.DESCRICAO DESCRICAO_LINHA, PR.PNEU_TAMANHO PNEU_TAMANHO, PT.DESCRICAO DESCRICAO_PNEU_TAMANHO)sql";
// Line and tyre size are keyed by company and code, the family by code alone. Leaving the company
// out of the first two could match a product to several rows and repeat it in the report.
const char* const kJuncoesFamilia = R"sql(
 LEFT OUTER JOIN CAD_LINHA_PRODUTO L ON (L.EMPRESA = PR.EMPRESA
                                     AND L.CADASTRO = PR.LINHA_PRODUTO)
 LEFT OUTER JOIN CAD_FAMILIA FA ON(FA.CADASTRO = PR.FAMILIA)
 LEFT OUTER JOIN CAD_PNEU_TAMANHO PT ON (PT.EMPRESA = PR.EMPRESA
                                     AND PT.CADASTRO = PR.PNEU_TAMANHO))sql";

// Fills the parts that the filters of this report have in common. Both screen names come from one
// ending: "familia" gives frmcons_familia for the lookup and frmcad_familia for the record.
FiltroCodigo filtro(const char* chave, const QString& legenda, const QString& rotulo, const QString& assunto,
                    const char* tabela, const char* coluna, const char* tela) {
    FiltroCodigo f;
    f.chave = QLatin1String(chave);
    f.legenda = legenda;
    f.rotulo = rotulo;
    f.assunto = assunto;
    f.tabela = tabela;
    f.coluna = QLatin1String(coluna);
    f.tela_consulta = QStringLiteral("frmcons_") + QLatin1String(tela);
    f.tela_cadastro = QStringLiteral("frmcad_") + QLatin1String(tela);
    return f;
}

// Group, the subgroup range, family, line, shelf, NCM, ICMS situation and supplier, in the
// window's order; the subgroup range is applied by the window, between its two codes.
std::vector<FiltroCodigo> filtros_estoque() {
    // The shared list is used by position: 0 is the group, 1 the subgroup and 2 the line. A change
    // of order there would change the filters here.
    const std::vector<FiltroCodigo> produto = forms::filtros_produto_curva_abc();
    FiltroCodigo subgrupo = produto[1];
    // With no column, neither code brings a condition of its own; monta_membro writes one BETWEEN
    // for the pair. The final filter is copied after this, so it has no column either.
    subgrupo.coluna.clear();
    FiltroCodigo final_ = subgrupo;
    final_.chave = QStringLiteral("subgrupo_produto_final");
    // The empty label leaves a bare " ==>" among the printed filter lines, which monta_membro
    // takes out.
    final_.rotulo.clear();
    final_.assunto = QStringLiteral("SubGrupo Final do Produto");
    final_.nome_descricao = QStringLiteral("edtdescricao_subgrupo_produto_final");

    FiltroCodigo familia = filtro("familia_produto", QStringLiteral("Família do Produto"),
                                  QStringLiteral("Familia Produto"), QStringLiteral("Familia do Produto"),
                                  "CAD_FAMILIA", "PR.FAMILIA", "familia");
    // The family table is shared by the companies, in line with its join by code alone.
    familia.por_empresa = false;
    const FiltroCodigo localizacao = forms::filtro_localizacao_produto();
    const FiltroCodigo ncm = forms::filtro_classificacao_fiscal_produto();
    FiltroCodigo icms = filtro("tributo_icms", QStringLiteral("Tributo ICMS"), QStringLiteral("Tributo ICMS"),
                               QStringLiteral("Tributo ICMS"), "CAD_TRIBUTO_ICMS", "PR.TRIBUTO_ICMS", "tributo_icms");
    icms.por_empresa = false;
    icms.chave_texto = true;
    icms.tamanho = 3;
    FiltroCodigo fornecedor = filtro("fornecedor", QStringLiteral("Fornecedor"), QStringLiteral("Fornecedor"),
                                     QStringLiteral("Fornecedor do Produto"), "CAD_PESSOA", "PR.FORNECEDOR", "pessoa");
    fornecedor.campo_nome = "NOME";
    fornecedor.por_empresa = false;
    fornecedor.coluna_papel = "TIPO_FORNECEDOR";
    fornecedor.papel = QStringLiteral("Fornecedor");
    fornecedor.tipos_pessoa.fornecedores = true;
    // The place of the ICMS filter matters beyond the screen: declaracao_estoque puts the filters
    // before it ahead of the reference check.
    return {produto[0], subgrupo, final_, familia, produto[2], localizacao, ncm, icms, fornecedor};
}

forms::DeclaracaoRelatorio declaracao_estoque() {
    forms::DeclaracaoRelatorio d;
    d.tela = kTela;
    d.titulo = kTitulo;
    d.titulo_relatorio = kTitulo;
    d.caminho = forms::Caminho::C;
    d.alias = QStringLiteral("PR");
    // Products whose CONTROLA_ESTOQUE is not '2', null included, are left out whatever the filters
    // say.
    d.condicao_inicial = QStringLiteral(" WHERE PR.EMPRESA = :EMPRESA AND PR.CONTROLA_ESTOQUE = '2'");
    d.recarrega_sessao = true;
    d.codigos = filtros_estoque();
    // The reference is checked after the NCM, before the ICMS situation and the supplier.
    for (const forms::FiltroCodigo& f : d.codigos) {
        // The list stops here with seven keys, from the group to the NCM, and the window's own
        // check is appended as the eighth entry.
        if (f.chave == QLatin1String("tributo_icms")) {
            break;
        }
        d.ordem_validacao.push_back(f.chave);
    }
    d.ordem_validacao.push_back(forms::kValidaMembro);
    d.opcoes = {relatorios_compras_estoque::listar_estoque_produto(
                    {{QStringLiteral("cblistar_preco_custo"), QStringLiteral("Preço de Custo dos Produtos"), true},
                     {QStringLiteral("cblistar_preco_venda"), QStringLiteral("Preço de Venda dos Produtos"), false}}),
                {QStringLiteral("gbagrupar"),
                 QStringLiteral(" Agrupar por "),
                 true,
                 {{QStringLiteral("cbagrupar_nenhum"), QStringLiteral("Nenhum"), true},
                  {QStringLiteral("cbagrupar_grupo_subgrupo"), QStringLiteral("Grupo / SubGrupo"), false},
                  {QStringLiteral("cbagrupar_localizacao"), QStringLiteral("Prateleira ( Localização Física )"),
                   false},
                  {QStringLiteral("cbagrupar_fornecedor"), QStringLiteral("Fornecedor"), false},
                  {QStringLiteral("cbagrupar_familia_linha"), QStringLiteral("Família / Linha"), false}}},
                relatorios_compras_estoque::ordem_estoque_produto_opcoes()};
    d.contagem = kContagem;
    return d;
}

// The available stock, and with a price its column and the worth of the positive stock.
std::vector<ColunaRelatorio> colunas_estoque(AgrupamentoEstoque agrupa, bool preco, bool venda) {
    ColunaRelatorio estoque{QStringLiteral("Estoque"), "ESTOQUE_DISPONIVEL", 75, Align::Right,
                            QStringLiteral(",0.000"), true};
    // Adds up positive rows alone: stocks of 10, -4 and 5 make 15, not 11, so a product committed
    // beyond its stock does not hide what others have.
    estoque.soma_se_positivo = "ESTOQUE_DISPONIVEL";
    // This layout returns early with no price columns, so preco and venda have no effect on it.
    // The room goes to a longer description and the tyre size.
    if (agrupa == AgrupamentoEstoque::FamiliaLinha) {
        return {{QStringLiteral("Cadastro"), "PRODUTO", 80, Align::Right},
                {QStringLiteral("Descrição do Produto"), "PR_DESCRICAO", 300},
                {QStringLiteral("UN"), "PR_UNIDADE", 30},
                {QStringLiteral("Tamanho Pneu"), "DESCRICAO_PNEU_TAMANHO", 150},
                estoque};
    }
    // These columns take 478; the price and its total add 150 and the shelf 90, which makes 718 at
    // the widest.
    std::vector<ColunaRelatorio> colunas = {{QStringLiteral("Cadastro"), "PRODUTO", 80, Align::Right},
                                            {QStringLiteral("Descrição do Produto"), "PR_DESCRICAO", 215},
                                            {QStringLiteral("UN"), "PR_UNIDADE", 28},
                                            {QStringLiteral("Referência"), "PR_REFERENCIA", 80},
                                            estoque};
    if (preco) {
        colunas.push_back({venda ? QStringLiteral("Pre. Venda") : QStringLiteral("Pre. Custo"),
                           venda ? "PR_PRECO_VENDA" : "PR_PRECO_CUSTO", 70, Align::Right, QStringLiteral(",0.000")});
        ColunaRelatorio total{QStringLiteral("Total"), "TOTAL", 80, Align::Right, QStringLiteral(",0.00"), true};
        // Tested on the stock, not on the total itself, so both sums cover the same rows.
        total.soma_se_positivo = "ESTOQUE_DISPONIVEL";
        colunas.push_back(total);
    }
    // The shelf is a column just on the ungrouped page. The condition fits the one in consulta,
    // which reads the shelf for this layout and for the grouping by shelf.
    if (agrupa == AgrupamentoEstoque::Nenhum) {
        colunas.push_back({QStringLiteral("Prateleira"), "LP_DESCRICAO", 90});
    }
    return colunas;
}

// Adds to JanelaRelatorio what the declaration leaves open: the linked subgroup codes, the
// reference field, the tyre grouping and the texts that survive a clear.
class Tfrmrel_estoque_produto : public forms::JanelaRelatorio {
public:
    explicit Tfrmrel_estoque_produto(QWidget* pai) : forms::JanelaRelatorio(declaracao_estoque(), pai), listagem_(this) {
        // The subgroup is a range: its final code comes and goes with the box.
        auto* subgrupo = findChild<QCheckBox*>(QStringLiteral("cbfiltrar_subgrupo_produto"));
        final_ = findChild<QCheckBox*>(QStringLiteral("cbfiltrar_subgrupo_produto"
                                                      "_final"));
        // The final code has no visible box; its tick is set by the subgroup box and read by
        // monta_membro.
        final_->hide();
        connect(subgrupo, &QCheckBox::clicked, this, [this, subgrupo](bool marcado) {
            // setChecked does not emit clicked, so ticking the hidden box by code sets off no
            // click handler; marcaFiltro is called for it by hand.
            final_->setChecked(marcado);
            marcaFiltro(final_);
            marcaFiltro(subgrupo);
        });
        forms::listar_exclusivas(findChild<QCheckBox*>(QStringLiteral("cblistar_preco_custo")),
                                 findChild<QCheckBox*>(QStringLiteral("cblistar_preco_venda")));
        // The reference is free text: no lookup.
        auto* gbopcao = findChild<QGroupBox*>(QStringLiteral("gbopcao_filtro"));
        // Needs the base to have laid this box out as a grid: a static_cast is not checked at run
        // time.
        auto* grade = static_cast<QGridLayout*>(gbopcao->layout());
        cbreferencia_ = new QCheckBox(QStringLiteral("Referência do Produto"), gbopcao);
        cbreferencia_->setObjectName(kReferencia);
        edtreferencia_ = new QLineEdit(gbopcao);
        edtreferencia_->setObjectName(QStringLiteral("edtreferencia"));
        edtreferencia_->setMaxLength(25);
        // rowCount is one past the last row in use, so the reference goes below the declared
        // filters, however many there are.
        const int linha = grade->rowCount();
        grade->addWidget(cbreferencia_, linha, 0);
        grade->addWidget(edtreferencia_, linha, 1);
        connect(cbreferencia_, &QCheckBox::clicked, this, [this](bool marcado) {
            // Follows the user's clicks alone. A tick changed by code does not come through here,
            // which is why limpa_membro hides the field itself.
            edtreferencia_->setVisible(marcado);
            if (marcado) {
                edtreferencia_->setFocus();
            }
        });
        // The grouping by family and line is for the companies that sell tyres.
        const bool pneu = dm && dm->qryempresa.active() && !dm->qryempresa.isEmpty() &&
                          dm->qryempresa.fieldByName("UTILIZA_PNEU_PRODUTO").asString().trimmed() == QLatin1String("2");
        // The box is also hidden when there is no open company row to read the setting from.
        findChild<QCheckBox*>(QStringLiteral("cbagrupar_familia_linha"))->setVisible(pneu);
        // "Limpar" leaves the family and the supplier as they were typed: taken before it empties them.
        connect(findChild<QPushButton*>(QStringLiteral("btnlimpar")), &QPushButton::pressed, this, [this] {
            // Qt emits pressed before clicked, so the texts are still there to be read. Emptying
            // the list first drops what a press that was released off the button, and so cleared
            // nothing, had left.
            mantidos_.clear();
            for (const char* nome : {"edtfamilia_produto", "edtdescricao_familia_produto", "edtfornecedor",
                                     "edtnome_fornecedor"}) {
                mantidos_.emplace_back(findChild<QLineEdit*>(QLatin1String(nome)), QString());
                mantidos_.back().second = mantidos_.back().first->text();
            }
        });
    }

protected:
    void limpa_membro() override {
        cbreferencia_->setChecked(false);
        edtreferencia_->hide();
        // Puts back what the press of the button saved. A clear that came from elsewhere finds the
        // list empty and restores nothing.
        for (const auto& [edit, texto] : mantidos_) {
            edit->setText(texto);
        }
        // Without this, a later clear not started by the button would bring the old texts back.
        mantidos_.clear();
    }

    void valida_membro() override {
        // A reference made of blanks counts as empty. Ticking the box without a text would
        // otherwise give a pattern that fits every filled reference.
        if (cbreferencia_->isChecked() && edtreferencia_->text().trimmed().isEmpty()) {
            mostra_mensagem(QStringLiteral("Referência do Produto não Informada. Preencha o Campo para Continuar..."));
            edtreferencia_->setFocus();
            // Stops the run after the message, with the focus already on the field to fill in.
            throw Abort();
        }
    }

    void monta_membro(QString& filtro) override {
        // A carriage return ends each line of the labels, complements and values. Their lines are
        // read side by side, so a filter has to add one to all three.
        const QChar fim(13);
        if (final_->isChecked()) {
            // Both ends of the range are included, and a first code greater than the final one
            // finds nothing.
            filtro += QStringLiteral("  AND PR.SUBGRUPO_PRODUTO BETWEEN :SUBGRUPO_PRODUTO AND :SUBGRUPO_PRODUTO_FINAL");
            // The final subgroup's line has no label of its own.
            const QString sem_rotulo = QStringLiteral(" ==>") + fim;
            // Covers the bare label on the very first line, where no carriage return stands before
            // it for the replacement below to match.
            if (rotulos_filtro_relatorio.startsWith(sem_rotulo)) {
                rotulos_filtro_relatorio.replace(0, sem_rotulo.size(), QString(fim));
            }
            // Takes out the text and keeps the line end: "SubGrupo ==>", " ==>", "Familia ==>"
            // become "SubGrupo ==>", an empty line, "Familia ==>". Removing the whole line would
            // shift the later labels up against the values of other filters.
            rotulos_filtro_relatorio.replace(fim + sem_rotulo, QString(fim) + fim);
        }
        filtro += listagem_.condicao_ativos(QStringLiteral("PR.INATIVO"));
        // Built again from kTitulo at each run, so endings from earlier runs do not pile up.
        titulo_relatorio = kTitulo + listagem_.fim_titulo();
        const bool referencia = cbreferencia_->isChecked();
        listagem_.monta_estoque(filtro, QStringLiteral("PR.ESTOQUE"), !referencia);
        if (referencia) {
            // Found anywhere in the reference, its "%" and "_" taken as they are.
            filtro += QStringLiteral("  AND PR.REFERENCIA LIKE :REFERENCIA ESCAPE '\\'");
            // The typed text travels as a parameter and not inside the SQL. Its pattern must
            // escape with the same backslash that the ESCAPE clause names: 10% is sought as
            // %10\%%.
            defineParametro("REFERENCIA", padrao_like_contendo(edtreferencia_->text()));
            rotulos_filtro_relatorio += QStringLiteral("Referência ==>") + fim;
            // The reference has no complement, but the blank line keeps this text level with the
            // other two.
            complemento_filtro_relatorio += QStringLiteral(" ") + fim;
            valores_filtro_relatorio += QStringLiteral(" - ") + edtreferencia_->text() + fim;
        }
    }

    std::string consulta(const std::string& filtro) const override {
        // A stock of 12 with nothing committed gives 12, and 5 with 8 committed gives -3. The same
        // expression goes into the stock column and the total, so the two cannot differ.
        const std::string disponivel = kDisponivel;
        const AgrupamentoEstoque agrupa = agrupamento();
        // The group's description for its own page, the shelf's for the plain page and its own.
        const bool grupo = agrupa == AgrupamentoEstoque::GrupoSubgrupo;
        const bool prateleira = agrupa == AgrupamentoEstoque::Nenhum || agrupa == AgrupamentoEstoque::Localizacao;
        std::string sql =
            relatorios_compras_estoque::colunas_estoque_produto(listagem_.codigo_barra(), grupo, prateleira);
        // With neither price box ticked the total is worked out on the cost price, but
        // colunas_estoque then leaves it off the page.
        sql += "\n        " + disponivel + " ESTOQUE_DISPONIVEL, PR.PRECO_CUSTO PR_PRECO_CUSTO, "
               "PR.PRECO_VENDA PR_PRECO_VENDA,\n        " +
               relatorios_compras_estoque::total_estoque_produto(disponivel,
                                                                 venda() ? "PR.PRECO_VENDA" : "PR.PRECO_CUSTO");
        // The supplier is read for its layout and for family and line, which go by it inside.
        const bool fornecedor = agrupa == AgrupamentoEstoque::Fornecedor || agrupa == AgrupamentoEstoque::FamiliaLinha;
        const bool familia = agrupa == AgrupamentoEstoque::FamiliaLinha;
        // The pieces follow the order SQL asks for: all columns, then the tables, then the extra
        // joins, then the condition. The supplier and family tests are therefore made twice, once
        // for the columns and once for the joins.
        if (fornecedor) {
            sql += kColunasFornecedor;
        }
        if (familia) {
            sql += kColunasFamilia;
        }
        sql += relatorios_compras_estoque::tabelas_estoque_produto(grupo, prateleira);
        if (fornecedor) {
            sql += kJuncaoFornecedor;
        }
        if (familia) {
            sql += kJuncoesFamilia;
        }
        // The condition already carries its WHERE, from the declaration, so no join can be added
        // after this point.
        sql += "\n" + filtro;
        // The order depends on the grouping, because the rows of a group have to arrive together.
        return sql + relatorios_compras_estoque::ordem_estoque_produto(agrupa,
                                                                       marcada(QStringLiteral("cbordem_numerica")));
    }

    // qr_produto, qr_grupo_subgrupo, qr_localizacao, qr_fornecedor or qr_familia_linha.
    std::unique_ptr<report::Report> escolhe_relatorio(int papel) override {
        // The sale price wins if both boxes are ticked; with neither, the page shows stock without
        // prices.
        const bool preco = venda() || marcada(QStringLiteral("cblistar_preco_custo"));
        const AgrupamentoEstoque agrupa = agrupamento();
        return relatorios_compras_estoque::pagina_estoque_produto(colunas_estoque(agrupa, preco, venda()), agrupa,
                                                                  papel, kContagem);
    }

    void done(int resultado) override {
        forms::JanelaRelatorio::done(resultado);
        libera_memoria_processo();
    }

private:
    bool venda() const { return marcada(QStringLiteral("cblistar_preco_venda")); }

    // The first ticked box in this order decides, and with none of the four ticked the page is
    // ungrouped.
    AgrupamentoEstoque agrupamento() const {
        if (marcada(QStringLiteral("cbagrupar_grupo_subgrupo"))) {
            return AgrupamentoEstoque::GrupoSubgrupo;
        }
        if (marcada(QStringLiteral("cbagrupar_localizacao"))) {
            return AgrupamentoEstoque::Localizacao;
        }
        if (marcada(QStringLiteral("cbagrupar_fornecedor"))) {
            return AgrupamentoEstoque::Fornecedor;
        }
        return marcada(QStringLiteral("cbagrupar_familia_linha")) ? AgrupamentoEstoque::FamiliaLinha
                                                                  : AgrupamentoEstoque::Nenhum;
    }

    ListagemProduto listagem_;
    QCheckBox* final_ = nullptr;
    QCheckBox* cbreferencia_ = nullptr;
    QLineEdit* edtreferencia_ = nullptr;
    // Fields and their texts from the moment the clear button is pressed until limpa_membro has
    // put them back; empty the rest of the time, except after a press that did not end in a click.
    std::vector<std::pair<QLineEdit*, QString>> mantidos_;
};

}  // namespace estoque_produto

void registra_estoque_produto() {
    using namespace estoque_produto;
    registerScreen(kTela, kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmrel_estoque_produto>(pai);
    });
}

}  // namespace zx::relatorios_financeiros
