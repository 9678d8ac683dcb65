/*
 * Builds the purchase invoice reports, a summary by invoice and nature and a detailed one by item,
 * on a shared window class. declaracao_nota describes the filters and boxes; monta_membro turns
 * the ticked statuses and pairs into SQL conditions and filter band text, and each window's
 * consulta places that filter in both halves of a union. One half values invoices from their
 * items, the other from their header. escolhe_relatorio then lays out the page over the aliases of
 * that statement, so SQL, columns, totals and element names have to change together. Grouping by
 * supplier also relies on the sort that consulta chooses.
 */
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/envio_email.h"
#include "common/pasta_temporaria_servidor.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "platform/report/preview_window.h"
#include "platform/report/report.h"
#include "platform/ui/formato.h"
#include "reports/purchasing_stock/telas_relatorios_compras_estoque.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QChildEvent>
#include <QDialog>
#include <QDir>
#include <QPushButton>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zx::relatorios_compras_estoque {
namespace nota_fiscal_compra {

using forms::ColunaRelatorio;
using report::Align;
using report::Band;
using report::Context;
using report::Element;

const QString kQuantidade = QStringLiteral(",0.000");
const QString kDinheiro = QStringLiteral(",0.00");
const QString kNotas = QStringLiteral("Notas Fiscais");

// Shared by the declaration and the registration, so the two cannot drift apart.
const QString kTelaResumido = QStringLiteral("frmrel_nota_fiscal_compra_resumido");
const QString kTelaDetalhado = QStringLiteral("frmrel_nota_fiscal_compra_detalhado");

// Purchases and services are valued from their items; freight bills and energy bills from
// their header.
const char* const kTiposItens =
    "   AND (N.TIPO_NOTA_FISCAL  = 'Compra' OR N.TIPO_NOTA_FISCAL  = 'Serviço') ";
// The two type lists do not overlap, so an invoice falls in one half of the union at most. Both
// begin with AND and therefore need a condition before them, which the filter text has to bring.
const char* const kTiposCabecalho =
    "   AND (N.TIPO_NOTA_FISCAL  = 'Conhecimento de Frete' OR N.TIPO_NOTA_FISCAL  = 'Energia Elétrica') ";

// The order matters: the detailed statement sorts by position, and these are its columns 1 to 7.
// The text ends in a comma, so another column must follow.
const char* const kCabecalhoNota =
    " SELECT N.NUMERO N_NUMERO, N.NUMERO_NOTA_FISCAL N_NUMERO_NOTA_FISCAL, N.SERIE_NOTA_FISCAL N_SERIE_NOTA_FISCAL,"
    " N.EMISSAO N_EMISSAO, N.RECEBIMENTO N_RECEBIMENTO, N.FORNECEDOR N_FORNECEDOR, FO.NOME FO_NOME,";

// The items are outer joined so that a bill without items still gives a row. People are matched by
// code alone, with no company in the condition.
const char* const kOrigem =
    " FROM MOV_NOTA_FISCAL_COMPRA N"
    " LEFT OUTER JOIN MOV_IT_NOTA_FISCAL_COMPRA I ON (I.EMPRESA = N.EMPRESA AND I.NUMERO = N.NUMERO)"
    " LEFT OUTER JOIN CAD_PESSOA FO ON (FO.CADASTRO = N.FORNECEDOR)";
// Both nature joins use the alias NA, so a condition on NA can be written once: it tests the
// item's nature in this half and the header's in the other.
const char* const kNaturezaItem =
    " LEFT OUTER JOIN CAD_NATUREZA_OPERACAO NA ON (NA.EMPRESA = I.EMPRESA AND NA.CADASTRO = I.NATUREZA_OPERACAO)";
const char* const kNaturezaNota =
    " LEFT OUTER JOIN CAD_NATUREZA_OPERACAO NA ON (NA.EMPRESA = N.EMPRESA AND NA.CADASTRO = N.NATUREZA_OPERACAO)";
// Joined just when a product line is typed, as nothing else reads P.
const char* const kProdutoItem = " LEFT OUTER JOIN CAD_PRODUTO P ON (P.EMPRESA = I.EMPRESA AND P.CADASTRO = I.PRODUTO)";

// A column of the union as a number, null counting as zero.
std::string num(const char* coluna) {
    // X is the alias of the summary's union. Without the COALESCE, one null amount would turn a
    // whole line's sum into null.
    return std::string("COALESCE(CAST(X.") + coluna + " AS DOUBLE PRECISION), 0)";
}

// What the two windows share: the filters of the invoice, its supplier and carrier, its
// nature and account, the statuses and the stock pair; the detailed window adds product, line
// and the billing pair.
forms::FiltroCodigo pessoa(const char* chave, const QString& legenda, const char* papel, const char* coluna,
                           const QString& nome_papel, const QString& consulta) {
    forms::FiltroCodigo f;
    f.chave = QString::fromLatin1(chave);
    f.legenda = f.rotulo = f.assunto = legenda;
    f.tabela = "CAD_PESSOA";
    f.campo_nome = "NOME";
    // People do not belong to a company here, in keeping with the join of CAD_PESSOA on the code
    // alone.
    f.por_empresa = false;
    f.coluna_papel = papel;
    f.papel = nome_papel;
    // "Filtrar" asks only that the person exists; the role is named when the field is left.
    f.papel_ao_filtrar = false;
    f.tela_consulta = consulta;
    f.tela_cadastro = QStringLiteral("frmcad_pessoa");
    f.coluna = QString::fromLatin1(coluna);
    return f;
}

// Builds a code filter without a column, unlike pessoa. The value typed reaches consulta as a
// parameter named after the key in capitals: natureza_operacao is tested there as
// NATUREZA_OPERACAO. Changing a key means changing those tests and the placeholders in the SQL.
forms::FiltroCodigo codigo(const char* chave, const QString& legenda, const QString& rotulo, const char* tabela,
                           const QString& consulta, const QString& cadastro) {
    forms::FiltroCodigo f;
    f.chave = QString::fromLatin1(chave);
    f.legenda = f.assunto = legenda;
    f.rotulo = rotulo;
    f.tabela = tabela;
    f.tela_consulta = consulta;
    f.tela_cadastro = cadastro;
    // Each half of the statement applies it its own way.
    return f;
}

// The argument de carries its own preposition, because the gender differs: "da Emissão" gives
// "Data Inicial da Emissão não Informado ou Inválido. Verifique...".
forms::FiltroData data(const char* chave, const QString& legenda, const QString& rotulo, const char* coluna,
                       const QString& de) {
    forms::FiltroData f;
    f.chave = QString::fromLatin1(chave);
    f.legenda = legenda;
    f.rotulo = rotulo;
    f.coluna = QString::fromLatin1(coluna);
    f.mensagem_inicial = QStringLiteral("Data Inicial ") + de + QStringLiteral(" não Informado ou Inválido. Verifique...");
    f.mensagem_final = QStringLiteral("Data Final ") + de + QStringLiteral(" não Informado ou Inválido. Verifique...");
    return f;
}

// Called from the constructor's initializer list, before the window exists, so it depends on
// nothing but the flag. The box names set here are looked up as text by both windows.
forms::DeclaracaoRelatorio declaracao_nota(bool detalhado) {
    forms::DeclaracaoRelatorio d;
    d.tela = detalhado ? kTelaDetalhado : kTelaResumido;
    d.titulo = detalhado ? QStringLiteral("Relatório das Notas Fiscais Detalhado")
                         : QStringLiteral("Relatório das Notas Fiscais Resumido");
    d.titulo_relatorio = detalhado ? QStringLiteral("Relatório das Notas Fiscais de Compra Detalhado")
                                   : QStringLiteral("Relatório das Notas Fiscais de Compra Resumido");
    d.caminho = forms::Caminho::C;
    d.alias = QStringLiteral("N");
    d.datas = {data("data_emissao", QStringLiteral("Data da Emissão"), QStringLiteral("Emissão"), "N.EMISSAO",
                    QStringLiteral("da Emissão")),
               data("data_recebimento", QStringLiteral("Data do Recebimento"), QStringLiteral("Recebimento"),
                    "N.RECEBIMENTO", QStringLiteral("do Recebimento"))};

    forms::FiltroCodigo fornecedor = pessoa("fornecedor", QStringLiteral("Fornecedor"), "TIPO_FORNECEDOR",
                                            "N.FORNECEDOR", QStringLiteral("Fornecedor"),
                                            QStringLiteral("frmcons_pessoa"));
    // Supplier and carrier open the same lookup screen; this flag and the carrier's below say
    // which kind of person each one wants.
    fornecedor.tipos_pessoa.fornecedores = true;
    forms::FiltroCodigo transportadora =
        pessoa("transportadora", QStringLiteral("Transportadora"), "TIPO_TRANSPORTADORA", "N.TRANSPORTADORA",
               QStringLiteral("Transportadora"), QStringLiteral("frmcons_pessoa"));
    transportadora.tipos_pessoa.transportadoras = true;
    forms::FiltroCodigo natureza =
        codigo("natureza_operacao", QStringLiteral("Natureza de Operação"), QStringLiteral("Natureza Operação"),
               "CAD_NATUREZA_OPERACAO", QStringLiteral("frmcons_natureza_operacao"),
               QStringLiteral("frmcad_natureza_operacao"));
    natureza.mascara = QStringLiteral("0.000.00");
    // The account is a column of the header, so one condition on N fits both halves, unlike
    // nature, product and line, which consulta adds itself.
    const forms::FiltroCodigo plano = forms::filtro_plano_contas_relatorio(QStringLiteral("N.PLANO_CONTAS"));
    if (detalhado) {
        forms::FiltroCodigo produto = codigo("produto", QStringLiteral("Produto"), QStringLiteral("Produto"),
                                             "CAD_PRODUTO", QStringLiteral("frmcons_produto"),
                                             QStringLiteral("frmcad_produto"));
        // Resets two variables that are declared outside this window, so the product registration
        // does not start from values left by another screen.
        produto.prepara_cadastro = [] {
            produto_selecionado = 0;
            importacao_em_andamento = false;
        };
        forms::FiltroCodigo linha =
            codigo("linha_produto", QStringLiteral("Linha do Produto"), QStringLiteral("Linha do produto"),
                   "CAD_LINHA_PRODUTO", QStringLiteral("frmcons_linha_produto"),
                   QStringLiteral("frmcad_linha_produto"));
        linha.mensagem_falta = QStringLiteral("Linha do produto não informada. Preencha o campo para continuar...");
        d.codigos = {fornecedor, transportadora, natureza, produto, plano, linha};
    } else {
        d.codigos = {fornecedor, transportadora, natureza, plano};
    }

    // These five boxes are common to both windows. With the defaults, just the launched invoices
    // are listed.
    std::vector<forms::Opcao> listar = {
        {QStringLiteral("cblistar_nota_fiscal_lancada"), QStringLiteral("Notas Fiscais Lançadas"), true},
        {QStringLiteral("cblistar_nota_fiscal_pendente"), QStringLiteral("Notas Fiscais Pendentes"), false},
        {QStringLiteral("cblistar_nota_fiscal_cancelada"), QStringLiteral("Notas Fiscais Canceladas"), false},
        {QStringLiteral("cblistar_notas_controlam_estoque"), QStringLiteral("Notas Fiscais que Controlam Estoque"),
         false},
        {QStringLiteral("cbnao_listar_notas_controlam_estoque"),
         QStringLiteral("Notas Fiscais que Não Controlam Estoque"), false}};
    // The billing pair exists in the detailed window alone, the ICMS and CFOP boxes in the summary
    // alone. Looking one up in the other window would find no box.
    if (detalhado) {
        listar.push_back({QStringLiteral("cblistar_notas_geram_faturamento"),
                          QStringLiteral("Notas Fiscais que Geram Faturamento"), false});
        listar.push_back({QStringLiteral("cbnao_listar_notas_geram_faturamento"),
                          QStringLiteral("Notas Fiscais que Não Geram Faturamento"), false});
    } else {
        listar.push_back({QStringLiteral("cblistar_valores_icms"), QStringLiteral("Valores de ICMS"), false});
        listar.push_back({QStringLiteral("cblistar_cfop_corpo"), QStringLiteral("CFOP do corpo da nota"), false});
        listar.push_back({QStringLiteral("cblistar_cfop_itens"), QStringLiteral("CFOP dos itens da nota"), true});
    }
    d.opcoes = {{QStringLiteral("gbfiltrar"), QStringLiteral(" Listar "), false, listar},
                {QStringLiteral("gbagrupar"),
                 QStringLiteral(" Agrupar por "),
                 true,
                 {{QStringLiteral("cbagrupar_nenhum"), QStringLiteral("Nenhum"), true},
                  {QStringLiteral("cbagrupar_fornecedor"), QStringLiteral("Fornecedor"), false}}},
                forms::ordem_numerica_alfabetica()};
    d.contagem = kNotas;
    return d;
}

// The supplier group of both windows: code and name over its invoices, its name and sums under them.
forms::GrupoRelatorio grupo_fornecedor(const QString& contagem) {
    // The name given here ends up in the names of bands, as in rodape_fornecedor, which the
    // detailed page fetches. The rows must arrive sorted by supplier, or the same supplier would
    // open several groups.
    forms::GrupoRelatorio g;
    g.nome = QStringLiteral("fornecedor");
    g.campo = QStringLiteral("N_FORNECEDOR");
    g.cabecalho = {{QStringLiteral("Fornec."), "N_FORNECEDOR", 50, Align::Right},
                   {QStringLiteral("Nome"), "FO_NOME", 400}};
    g.rotulo = [](Context& c) { return c.text(QStringLiteral("FO_NOME")) + QStringLiteral(" ==>"); };
    g.contagem = contagem;
    return g;
}

class JanelaNotaCompra : public forms::JanelaRelatorio {
public:
    // The base has created the boxes by the time the body runs, so they can be connected here. The
    // pair specific to each window is connected in its own constructor.
    JanelaNotaCompra(bool detalhado, QWidget* pai) : forms::JanelaRelatorio(declaracao_nota(detalhado), pai) {
        exclusivos(QStringLiteral("cblistar_notas_controlam_estoque"),
                   QStringLiteral("cbnao_listar_notas_controlam_estoque"));
        // The order of this list is the order in which the states are saved and put back by index.
        mantidas_ = {QStringLiteral("cblistar_notas_controlam_estoque"),
                     QStringLiteral("cbnao_listar_notas_controlam_estoque")};
        if (detalhado) {
            mantidas_ << QStringLiteral("cblistar_notas_geram_faturamento")
                      << QStringLiteral("cbnao_listar_notas_geram_faturamento");
        } else {
            mantidas_ << QStringLiteral("cblistar_valores_icms");
        }
        // "Limpar" leaves the layout, stock and billing choices as the user set them.
        connect(findChild<QPushButton*>(QStringLiteral("btnlimpar")), &QPushButton::pressed, this, [this] {
            // Qt emits pressed before clicked, so the ticks are read before a handler on clicked
            // can reset them.
            antes_limpar_.clear();
            for (const QString& nome : mantidas_) {
                antes_limpar_ << marcada(nome);
            }
        });
    }

protected:
    void limpa_membro() override {
        // The sizes differ when no press of the button came before, as the saved list is then
        // empty; the boxes are left as they are.
        if (antes_limpar_.size() != mantidas_.size()) {
            return;
        }
        for (qsizetype i = 0; i < mantidas_.size(); ++i) {
            // Passes through the exclusive pairs without harm: a saved pair has at most one box
            // ticked, so ticking it again just clears its already clear partner.
            findChild<QCheckBox*>(mantidas_[i])->setChecked(antes_limpar_[i]);
        }
        // Used up after one restore, so a later clearing that did not start from the button does
        // not bring back old states.
        antes_limpar_.clear();
    }

    // Ticking one box of a pair unticks the other; unticking ticks nothing.
    void exclusivos(const QString& a, const QString& b) {
        // Both boxes must exist, since they are connected without a null check.
        auto* ca = findChild<QCheckBox*>(a);
        auto* cb = findChild<QCheckBox*>(b);
        for (auto [caixa, outra] : {std::pair{ca, cb}, std::pair{cb, ca}}) {
            connect(caixa, &QCheckBox::toggled, this, [outra](bool marcada) {
                if (marcada) {
                    // Clearing a box that is already clear emits nothing, and a toggled(false) is
                    // ignored by the handler, so the exchange ends after one step.
                    outra->setChecked(false);
                }
            });
        }
    }

    bool fornecedor() const { return marcada(QStringLiteral("cbagrupar_fornecedor")); }
    // When false, the order is alphabetical, by supplier name.
    bool numerica() const { return marcada(QStringLiteral("cbordem_numerica")); }

    // The statuses, the filter band's line that shows them, and the stock and billing pairs;
    // the kinds of invoice go to each half of the statement.
    void monta_membro(QString& filtro) override {
        // The carriage return ends a line in the three filter band texts, which run side by side.
        const QChar fim(13);
        struct Status {
            const char* caixa;
            const char* status;
            const char* marca;
        };
        // The caption of each status is padded to eleven characters, which spaces the marks on the
        // band. The status itself must be spelled as in the database; it is read as UTF-8 for the
        // accent.
        static const Status kStatus[] = {{"cblistar_nota_fiscal_lancada", "Lançada", "Lançadas   "},
                                         {"cblistar_nota_fiscal_pendente", "Pendente", "Pendentes  "},
                                         {"cblistar_nota_fiscal_cancelada", "Cancelada", "Canceladas "}};
        QStringList lista;
        QString marcas;
        for (const Status& s : kStatus) {
            const bool m = marcada(QString::fromLatin1(s.caixa));
            if (m) {
                // The value comes from the table above, not from the user, so it can be written
                // straight into the SQL.
                lista << QStringLiteral("(N.STATUS = '%1')").arg(QString::fromUtf8(s.status));
            }
            marcas += (m ? QStringLiteral(" ( X ) ") : QStringLiteral(" (   ) ")) + QString::fromUtf8(s.marca);
        }
        // No status ticked means no condition: invoices of any status are listed, and the band
        // shows all three as marked to say so.
        if (lista.isEmpty()) {
            marcas = QStringLiteral(" ( X ) Lançadas    ( X ) Pendentes   ( X ) Canceladas ");
        } else {
            // The outer parentheses are needed because AND binds tighter than OR. With launched
            // and pending ticked the text is AND ((N.STATUS = 'Lançada') OR (N.STATUS =
            // 'Pendente')).
            filtro += QStringLiteral("  AND (") + lista.join(QStringLiteral(" OR ")) + u')';
        }
        // One line goes to each of the three texts, the middle one blank. Adding to one of them
        // alone would shift the lines that follow against their labels.
        rotulos_filtro_relatorio += QStringLiteral("Notas Fiscais ==>") + fim;
        complemento_filtro_relatorio += QStringLiteral(" ") + fim;
        valores_filtro_relatorio += marcas + fim;
        // The boxes exclude each other, so one branch at most applies. A row whose nature is not
        // registered has a null NA and fits neither choice; it appears just when both boxes are
        // clear.
        if (marcada(QStringLiteral("cblistar_notas_controlam_estoque"))) {
            filtro += QStringLiteral("   AND NA.MOVIMENTA_ESTOQUE = '2' ");
        } else if (marcada(QStringLiteral("cbnao_listar_notas_controlam_estoque"))) {
            filtro += QStringLiteral("   AND NA.MOVIMENTA_ESTOQUE = '1' ");
        }
    }

    void done(int resultado) override {
        // The base finishes closing the dialog first; releasing memory is the last step.
        forms::JanelaRelatorio::done(resultado);
        libera_memoria_processo();
    }

private:
    // Names of the boxes that keep their state when the window is cleared; filled once, in the
    // constructor.
    QStringList mantidas_;
    // Their states at the last press of the button, in the order of mantidas_; empty when there is
    // nothing to restore.
    QList<bool> antes_limpar_;
};

// ---------------------------------------------------------------------------------------------
// The summary: one line per invoice and nature.

class Tfrmrel_nota_fiscal_compra_resumido : public JanelaNotaCompra {
public:
    explicit Tfrmrel_nota_fiscal_compra_resumido(QWidget* pai) : JanelaNotaCompra(false, pai) {
        // Exactly one of the two CFOP boxes: ticking one clears the other, clearing one ticks it.
        auto* corpo = findChild<QCheckBox*>(QStringLiteral("cblistar_cfop_corpo"));
        auto* itens = findChild<QCheckBox*>(QStringLiteral("cblistar_cfop_itens"));
        for (auto [caixa, outra] : {std::pair{corpo, itens}, std::pair{itens, corpo}}) {
            // Settles by itself: ticking one clears the other, whose signal asks to tick the
            // first, which is ticked already and so emits nothing more.
            connect(caixa, &QCheckBox::toggled, this, [outra](bool marcada) { outra->setChecked(!marcada); });
        }
    }

protected:
    bool icms() const { return marcada(QStringLiteral("cblistar_valores_icms")); }
    // Affects the printed nature of the item half and the typed nature filter of both halves. A
    // line of the header half shows the header's nature either way.
    bool cfop_itens() const { return marcada(QStringLiteral("cblistar_cfop_itens")); }

    // Works in two levels. The inner union gives one row per invoice, nature and, outside the ICMS
    // layout, billing flag, with raw sums. The outer SELECT adds freight, expenses, discount and
    // taxes, rounds, and keeps the invoice's ICMS from being counted twice. The aliases COMPRAS,
    // OUTRAS_LINHA, TOTAL_NOTA, QTDE, BASE_ICMS_NOTA and VALOR_ICMS_NOTA are the ones
    // escolhe_relatorio prints.
    std::string consulta(const std::string& filtro) const override {
        const bool com_icms = icms();
        const std::string natureza_linha = cfop_itens() ? "I.NATUREZA_OPERACAO" : "N.NATUREZA_OPERACAO";
        // Under "CFOP dos itens" the typed nature is the item's, in both halves.
        const std::string filtro_natureza =
            parametros().count("NATUREZA_OPERACAO")
                ? std::string("  AND ") + (cfop_itens() ? "I" : "N") + ".NATUREZA_OPERACAO = :NATUREZA_OPERACAO"
                : std::string();
        // A line's product value is what its items were typed or imported with (each total and
        // its own discount, two places): the unit value times the quantity drifts by cents from it.
        // Any nature that is not an operational purchase, one without the flag too, goes to "Outras".
        const std::string produtos = "SUM(I.TOTAL + COALESCE(I.VALOR_DESCONTO, 0))";
        // Called once for each half. A union matches columns by position, so every column added
        // for one half needs a counterpart in the same place and of a compatible type in the
        // other.
        const auto metade = [&](bool itens) {
            const std::string natureza = itens ? natureza_linha : std::string("N.NATUREZA_OPERACAO");
            std::string s = kCabecalhoNota;
            // The ICMS layout does not split purchases from the rest: the whole value goes to
            // TOTAL_PRODUTO, and a zero keeps the place of OUTRAS.
            if (com_icms) {
                s += itens ? " " + produtos + " TOTAL_PRODUTO, CAST(0 AS DOUBLE PRECISION) OUTRAS,"
                           : " N.TOTAL_NOTA TOTAL_PRODUTO, CAST(0 AS DOUBLE PRECISION) OUTRAS,";
            } else if (itens) {
                // The value lands in exactly one of the two columns. Items of 100.00 with a
                // discount of 5.00 are worth 105.00: flag '2' gives 105.00 and 0, while flag '1'
                // or null gives 0 and 105.00. The COALESCE makes the null case explicit.
                s += " CASE NA.GERA_FATURAMENTO_OPERACIONAL WHEN '2' THEN " + produtos + " ELSE 0 END TOTAL_PRODUTO,"
                     " CASE COALESCE(NA.GERA_FATURAMENTO_OPERACIONAL, '') WHEN '2' THEN 0 ELSE " + produtos +
                     " END OUTRAS,";
            } else {
                s += " CASE NA.GERA_FATURAMENTO_OPERACIONAL WHEN '2' THEN N.TOTAL_NOTA ELSE 0 END TOTAL_PRODUTO,"
                     " CASE COALESCE(NA.GERA_FATURAMENTO_OPERACIONAL, '') WHEN '2' THEN 0 ELSE N.TOTAL_NOTA END OUTRAS,";
            }
            s += " " + natureza + " NATUREZA_OPERACAO, SUM(I.QUANTIDADE) I_QUANTIDADE,"
                 " N.BASE_ICMS BASE_ICMS, N.VALOR_ICMS VALOR_ICMS,";
            // The items hold these shares per unit, so each is multiplied by its quantity before
            // summing; the header holds whole amounts, taken as they are.
            s += itens ? " SUM(I.VALOR_FRETE_RATEADO * I.QUANTIDADE) TOTAL_FRETE,"
                         " SUM(I.VALOR_DESPESA_RATEADO * I.QUANTIDADE) TOTAL_DESPESA,"
                         " SUM(I.VALOR_DESCONTO_NOTA_RATEADO * I.QUANTIDADE) TOTAL_DESCONTO,"
                       : " N.VALOR_FRETE TOTAL_FRETE, N.VALOR_DESPESA TOTAL_DESPESA,"
                         " N.VALOR_DESCONTO_NOTA_FISCAL TOTAL_DESCONTO,";
            s += " N.VALOR_SUBSTITUICAO_TRIBUTARIA VALOR_SUBSTITUICAO_TRIBUTARIA,";
            // The items' IPI is their own; a bill's is its header's, shared out.
            s += itens ? " SUM(I.VALOR_IPI) TOTAL_IPI, CAST(1 AS INTEGER) IPI_PROPRIO,"
                       : " N.VALOR_IPI TOTAL_IPI, CAST(0 AS INTEGER) IPI_PROPRIO,";
            // The ICMS layout leaves the flag out of the grouping, so it cannot be selected there;
            // a typed null keeps the column in place.
            s += com_icms ? " CAST(NULL AS VARCHAR(1)) GERA_FATURAMENTO_OPERACIONAL,"
                          : " NA.GERA_FATURAMENTO_OPERACIONAL GERA_FATURAMENTO_OPERACIONAL,";
            // The divisor used further on to share the invoice's taxes among its lines.
            s += " N.TOTAL_PRODUTO TOTAL_PRODUTO_NOTA";
            s += kOrigem;
            // NA is the item's nature in the item half even when the header's CFOP is printed. An
            // invoice whose items differ in the billing flag then gives one line for each flag,
            // under the same CFOP.
            s += itens ? kNaturezaItem : kNaturezaNota;
            // The extra conditions begin with AND, so they have to come after the filter and
            // before the GROUP BY.
            s += filtro + filtro_natureza + (itens ? kTiposItens : kTiposCabecalho);
            // Both lists hold the same columns and form the same groups; the order of the printed
            // lines is settled by the ORDER BY of the outer statement.
            s += fornecedor() ? " GROUP BY N.FORNECEDOR, FO.NOME, N.NUMERO, N.NUMERO_NOTA_FISCAL, N.SERIE_NOTA_FISCAL,"
                                " N.EMISSAO, N.RECEBIMENTO, "
                              : " GROUP BY N.NUMERO, N.NUMERO_NOTA_FISCAL, N.SERIE_NOTA_FISCAL, N.EMISSAO,"
                                " N.RECEBIMENTO, N.FORNECEDOR, FO.NOME, ";
            // Header columns selected without SUM must be named here, or the server rejects the
            // statement. The same goes for the two additions below.
            s += natureza + ", N.BASE_ICMS, N.VALOR_ICMS, N.VALOR_SUBSTITUICAO_TRIBUTARIA, N.TOTAL_PRODUTO";
            if (!com_icms) {
                s += ", NA.GERA_FATURAMENTO_OPERACIONAL";
            }
            if (!itens) {
                s += ", N.VALOR_IPI, N.TOTAL_NOTA, N.VALOR_FRETE, N.VALOR_DESPESA, N.VALOR_DESCONTO_NOTA_FISCAL";
            }
            return s;
        };
        // The invoice-level ST and IPI go to each line in proportion to its product value, in
        // "Compras" or "Outras" alike: the invoice's taxes are not lost with its nature.
        const std::string tp = num("TOTAL_PRODUTO");
        // Inside a line one of the two is zero, so this is the line's product value whichever
        // column it stands in.
        const std::string valor = "(" + tp + " + " + num("OUTRAS") + ")";
        const std::string tpn = num("TOTAL_PRODUTO_NOTA");
        // With an invoice of 1000.00 in products and 50.00 of ST, a line of 400.00 takes 20.00. An
        // item line adds its own IPI whole, say 30.00, making 50.00; a bill's line takes 30.00 /
        // 1000.00 * 400.00 = 12.00, making 32.00. When the invoice has no product value the entire
        // expression is 0, which also avoids dividing by zero.
        const std::string imposto = "CASE WHEN " + tpn + " > 0 THEN " + num("VALOR_SUBSTITUICAO_TRIBUTARIA") + " / " +
                                    tpn + " * " + valor + " + CASE WHEN X.IPI_PROPRIO = 1 THEN " + num("TOTAL_IPI") +
                                    " ELSE " + num("TOTAL_IPI") + " / " + tpn + " * " + valor + " END ELSE 0 END";
        // Starts with a plus sign so that it can be appended to a value. The line of 400.00 with
        // freight 10.00, expenses 5.00, discount 15.00 and taxes 50.00 comes to 450.00.
        const std::string acrescimos =
            " + " + num("TOTAL_FRETE") + " + " + num("TOTAL_DESPESA") + " - " + num("TOTAL_DESCONTO") + " + " + imposto;
        // A null flag counts as not being an operational purchase, matching the split made in the
        // inner halves.
        const std::string fatura = "COALESCE(X.GERA_FATURAMENTO_OPERACIONAL, '') = '2'";
        // A line's figures as printed (2 places): the sums are those of the printed lines.
        std::string sql = "SELECT X.*, COALESCE(X.I_QUANTIDADE, 0) QTDE,";
        // The additions go to the same column as the product value, and the other column is 0, so
        // the two can be summed separately without counting anything twice.
        sql += " ROUND(CASE WHEN " + fatura + " THEN " + tp + acrescimos + " ELSE 0 END, 2) COMPRAS,";
        sql += " ROUND(CASE WHEN " + fatura + " THEN 0 ELSE " + num("OUTRAS") + acrescimos + " END, 2) OUTRAS_LINHA,";
        // Printed by the ICMS layout alone, where TOTAL_PRODUTO holds the whole product value; the
        // other layout shows the two columns above instead.
        sql += " ROUND(" + tp + acrescimos + ", 2) TOTAL_NOTA,";
        // An invoice of two natures prints two lines: its ICMS goes on the first only, so the
        // sums count it once.
        const std::string primeira = "ROW_NUMBER() OVER (PARTITION BY X.N_NUMERO ORDER BY X.NATUREZA_OPERACAO) = 1";
        // With an ICMS base of 500.00 and two natures, the first line carries 500.00 and the
        // second 0, so the column adds up to 500.00.
        sql += " CASE WHEN " + primeira + " THEN COALESCE(X.BASE_ICMS, 0) ELSE 0 END BASE_ICMS_NOTA,";
        sql += " CASE WHEN " + primeira + " THEN COALESCE(X.VALOR_ICMS, 0) ELSE 0 END VALOR_ICMS_NOTA";
        sql += " FROM (" + metade(true) + " UNION " + metade(false) + ") X";
        // The plain lines of one invoice by their two values, then by nature.
        const std::string fim = com_icms ? ", X.NATUREZA_OPERACAO"
                                         : ", X.TOTAL_PRODUTO, X.OUTRAS, X.NATUREZA_OPERACAO";
        // Supplier code and name lead whenever the page is grouped by supplier, which keeps each
        // supplier's lines together. The last branch serves grouped and ungrouped pages alike:
        // name first, then code, so two suppliers of the same name stay apart.
        if (fornecedor() && numerica()) {
            sql += " ORDER BY X.N_FORNECEDOR, X.FO_NOME, X.N_NUMERO_NOTA_FISCAL, X.N_SERIE_NOTA_FISCAL, X.N_NUMERO,"
                   " X.N_EMISSAO, X.N_RECEBIMENTO" + fim;
        } else if (!fornecedor() && numerica()) {
            sql += " ORDER BY X.N_NUMERO, X.N_NUMERO_NOTA_FISCAL, X.N_SERIE_NOTA_FISCAL, X.N_EMISSAO, X.N_RECEBIMENTO,"
                   " X.N_FORNECEDOR, X.FO_NOME" + fim;
        } else {
            sql += " ORDER BY X.FO_NOME, X.N_FORNECEDOR, X.N_NUMERO_NOTA_FISCAL, X.N_SERIE_NOTA_FISCAL, X.N_NUMERO,"
                   " X.N_EMISSAO, X.N_RECEBIMENTO" + fim;
        }
        return sql;
    }

    // Asks the same boxes as consulta, so the fields it names are present in the result. Both have
    // to read the same state of the window.
    std::unique_ptr<report::Report> escolhe_relatorio(int papel) override {
        const bool grupo = fornecedor();
        std::vector<ColunaRelatorio> colunas;
        colunas.push_back({grupo ? QStringLiteral("Número") : QStringLiteral("Núm."), "N_NUMERO", 45, Align::Right});
        colunas.push_back({QStringLiteral("Emissão"), "N_EMISSAO", 55});
        // In the grouped page the supplier stands in the group header, so its two columns are left
        // out of the lines.
        if (!grupo) {
            colunas.push_back({QStringLiteral("Fornec."), "N_FORNECEDOR", 42, Align::Right});
            colunas.push_back({QStringLiteral("Razão Social / Nome do Fornecedor"), "FO_NOME", 185});
        }
        colunas.push_back({QStringLiteral("Recto"), "N_RECEBIMENTO", 55});
        colunas.push_back({QStringLiteral("Nº Nota"), "N_NUMERO_NOTA_FISCAL", 45, Align::Right});
        colunas.push_back({QStringLiteral("Série"), "N_SERIE_NOTA_FISCAL", 30});
        colunas.push_back({QStringLiteral("CFOP"), "NATUREZA_OPERACAO", 48});
        // Either the ICMS figures or quantity, purchases and others: the two sets share the same
        // space on the line.
        if (icms()) {
            colunas.push_back({QStringLiteral("Base ICMS"), "BASE_ICMS_NOTA", 75, Align::Right, kDinheiro, true});
            colunas.push_back({QStringLiteral("Valor ICMS"), "VALOR_ICMS_NOTA", 75, Align::Right, kDinheiro, true});
            colunas.push_back({QStringLiteral("Total Nota"), "TOTAL_NOTA", 80, Align::Right, kDinheiro, true});
        } else {
            colunas.push_back({grupo ? QStringLiteral("Quantidade") : QStringLiteral("Qtde"), "QTDE", 55, Align::Right,
                               kQuantidade, true});
            colunas.push_back({QStringLiteral("Compras"), "COMPRAS", 75, Align::Right, kDinheiro, true});
            colunas.push_back({QStringLiteral("Outras"), "OUTRAS_LINHA", 75, Align::Right, kDinheiro, true});
        }
        auto r = forms::pagina_padrao(colunas, false, papel, kNotas);
        if (grupo) {
            // Needs the same column list the page was built from, because the group's sums stand
            // under those columns.
            forms::agrupa_pagina(*r, colunas, grupo_fornecedor(kNotas));
        }
        return r;
    }
};

// ---------------------------------------------------------------------------------------------
// The detailed report: the items of each invoice, its totals and its shared-out amounts.

const char* const kArquivoEnvio = "Rel_Nota_Compra_Detalhado.pdf";

// Adds to the common window the billing pair, a send button in the preview and a page grouped by
// invoice. Its statement values each item, or the header for bills, and shares the invoice's
// expenses, freight and discount among the items.
class Tfrmrel_nota_fiscal_compra_detalhado : public JanelaNotaCompra {
public:
    explicit Tfrmrel_nota_fiscal_compra_detalhado(QWidget* pai) : JanelaNotaCompra(true, pai) {
        exclusivos(QStringLiteral("cblistar_notas_geram_faturamento"),
                   QStringLiteral("cbnao_listar_notas_geram_faturamento"));
    }

    // The preview's send action: the layout on screen as a PDF in the server's temporary
    // folder, handed to the mail routine.
    static void envia(report::PreviewWindow& previa) {
        // An empty path means there is no folder to write to, so nothing is saved or sent.
        const QString pasta = confere_pasta_temporaria_local();
        if (pasta.isEmpty()) {
            return;
        }
        const QString arquivo = QDir(pasta).filePath(QString::fromLatin1(kArquivoEnvio));
        // The file must be complete before it is handed over as an attachment. The name does not
        // change, so each sending writes to the same path within the folder.
        previa.savePdf(arquivo);
        envia_email(dm->Firebird, QStringLiteral("Relatório das Notas Fiscais de Compra Detalhado"), QString(),
                    QStringLiteral("Normal"), QStringLiteral("Relatório Nota Fiscal Compra"), QStringList{QString()},
                    QStringList{arquivo});
    }

protected:
    void monta_membro(QString& filtro) override {
        // The common conditions come first; the billing condition is added to the same text and so
        // reaches both halves as well.
        JanelaNotaCompra::monta_membro(filtro);
        // A nature with a null flag, or one that is not registered, matches neither choice, just
        // as with the stock pair.
        if (marcada(QStringLiteral("cblistar_notas_geram_faturamento"))) {
            filtro += QStringLiteral("   AND NA.GERA_FATURAMENTO_OPERACIONAL = '2' ");
        } else if (marcada(QStringLiteral("cbnao_listar_notas_geram_faturamento"))) {
            filtro += QStringLiteral("   AND NA.GERA_FATURAMENTO_OPERACIONAL = '1' ");
        }
    }

    // The preview gets its send button as it first shows.
    bool event(QEvent* e) override {
        // Qt sends this event to the parent when the child is polished, before it is first shown.
        // At ChildAdded the child may still be under construction, and the cast to PreviewWindow
        // would fail.
        if (e->type() == QEvent::ChildPolished) {
            auto* previa = dynamic_cast<report::PreviewWindow*>(static_cast<QChildEvent*>(e)->child());
            auto* topo = previa ? qobject_cast<QBoxLayout*>(previa->layout()) : nullptr;
            // Expects the first entry of the preview's layout to be the row of buttons. If any
            // step does not match, the pointer is null and the preview is simply left without the
            // button.
            auto* botoes = topo && topo->count() > 0 ? qobject_cast<QBoxLayout*>(topo->itemAt(0)->layout()) : nullptr;
            // Looks for the button by name, so a repeated event does not insert a second one.
            if (botoes && !previa->findChild<QPushButton*>(QStringLiteral("btnenviar"))) {
                auto* botao = new QPushButton(QStringLiteral("Enviar"), previa);
                botao->setObjectName(QStringLiteral("btnenviar"));
                // Keeps Enter in the preview from triggering the sending by accident.
                botao->setAutoDefault(false);
                // Goes in before the last entry of the row. In an empty row the index would be -1,
                // which Qt takes as appending.
                botoes->insertWidget(botoes->count() - 1, botao);
                // The preview is the receiver of the connection, so it ends with the preview and
                // the captured pointer is not used afterwards.
                connect(botao, &QPushButton::clicked, previa, [previa] { envia(*previa); });
            }
        }
        // The event is passed on in any case; the button is an addition to the normal handling.
        return JanelaNotaCompra::event(e);
    }

    // One row per item (or per bill without items). The server sorts only what the order needs
    // and where each row lies (its invoice's and item's record keys), the two halves together;
    // the rest is read by those keys and worked out as the rows are fetched, so the first page
    // does not wait for every row's figures. The outer joins walk the sorted rows in their order.
    std::string consulta(const std::string& filtro) const override {
        const auto& p = parametros();
        // Whether items sort by sequence or by description. The window function that picks a
        // bill's first row and the final ORDER BY both follow it; if they disagreed, the amount
        // would land on a row other than the first one printed.
        const bool itens_por_codigo = fornecedor() || numerica();
        bool natureza_filtra = false;
        for (const char* caixa : {"cblistar_notas_controlam_estoque", "cbnao_listar_notas_controlam_estoque",
                                  "cblistar_notas_geram_faturamento", "cbnao_listar_notas_geram_faturamento"}) {
            natureza_filtra = natureza_filtra || marcada(QLatin1String(caixa));
        }
        // Returns columns 1 to 7 from kCabecalhoNota, then nature 8, sequence 9, product 10 and
        // description 11, followed by value, first-row mark and record keys. The sort below uses
        // these positions, so a new column belongs after the eleventh.
        const auto metade = [&](bool itens) {
            const std::string natureza = itens ? "I.NATUREZA_OPERACAO" : "N.NATUREZA_OPERACAO";
            std::string s = kCabecalhoNota;
            s += " " + natureza + " N_NATUREZA_OPERACAO,";
            s += " I.SEQ I_SEQ, I.PRODUTO I_PRODUTO, I.DESCRICAO_PRODUTO I_DESCRICAO_PRODUTO,";
            // An item of 100.00 with 8.00 of ST and 5.00 of IPI is worth 113.00. In the other half
            // the same sum is made from the header and is repeated on each row of the bill, hence
            // the mark PRIMEIRA.
            const std::string valor = itens ? "(I.TOTAL + I.VALOR_SUBSTITUICAO_TRIBUTARIA + I.VALOR_IPI)"
                                            : "(N.TOTAL_NOTA + N.VALOR_SUBSTITUICAO_TRIBUTARIA + N.VALOR_IPI)";
            s += " " + valor + " VALOR_NOTA,";
            // A bill valued from its header carries its amount on its first row only.
            s += itens ? std::string(" 1 PRIMEIRA,")
                       : " IIF(ROW_NUMBER() OVER (PARTITION BY N.NUMERO ORDER BY " +
                             std::string(itens_por_codigo ? "I.SEQ" : "I.DESCRICAO_PRODUTO, I.PRODUTO, I.SEQ") +
                             ") = 1, 1, 0) PRIMEIRA,";
            // RDB$DB_KEY is Firebird's own record locator: the outer statement uses it to reach
            // the same rows directly, without an index search. For a bill without items the item's
            // key is null.
            s += " N.RDB$DB_KEY CHAVE_NOTA, I.RDB$DB_KEY CHAVE_ITEM";
            // The supplier once per invoice, before its items.
            s += " FROM MOV_NOTA_FISCAL_COMPRA N"
                 " LEFT OUTER JOIN CAD_PESSOA FO ON (FO.CADASTRO = N.FORNECEDOR)"
                 " LEFT OUTER JOIN MOV_IT_NOTA_FISCAL_COMPRA I ON (I.EMPRESA = N.EMPRESA AND I.NUMERO = N.NUMERO)";
            // The nature is read after the sort, unless the stock or billing choices filter by it.
            if (natureza_filtra) {
                // The filter text already names NA in this case, so the join has to be here; the
                // outer statement joins the nature again for its own columns.
                s += itens ? kNaturezaItem : kNaturezaNota;
            }
            // Product and line restrict only the invoices valued from their items.
            const bool linha = itens && p.count("LINHA_PRODUTO");
            if (linha) {
                s += kProdutoItem;
            }
            s += filtro;
            if (p.count("NATUREZA_OPERACAO")) {
                // Each half tests the nature it prints, the item's or the header's.
                s += "  AND " + natureza + " = :NATUREZA_OPERACAO";
            }
            if (itens && p.count("PRODUTO")) {
                s += "  AND I.PRODUTO = :PRODUTO";
            }
            if (linha) {
                s += "  AND P.LINHA_PRODUTO = :LINHA_PRODUTO";
            }
            // Comes last, separating the invoices valued by item from those valued by header.
            s += itens ? kTiposItens : kTiposCabecalho;
            return s;
        };
        // An invoice and an item are one row: the order ends at the item.
        std::string ordem;
        // Numbers stand for column positions, as the sort covers the whole union. Grouped by
        // supplier, 6 and 7 (code and name) lead, or 7 and 6 when alphabetical. The invoice
        // columns follow in each case, so the rows of an invoice are adjacent for the page group.
        if (fornecedor()) {
            ordem = numerica() ? " ORDER BY 6, 7, 1, 2, 3, 4, 5," : " ORDER BY 7, 6, 2, 3, 1, 4, 5,";
        } else {
            ordem = numerica() ? " ORDER BY 1, 2, 3, 4, 5, 6, 7," : " ORDER BY 7, 6, 2, 3, 1, 4, 5,";
        }
        // Nature first, then the item: sequence, product and description, or description, product
        // and sequence. The second form matches the ORDER BY inside ROW_NUMBER; a bill has a
        // single nature, so column 8 does not disturb it.
        ordem += itens_por_codigo ? " 8, 9, 10, 11" : " 8, 11, 10, 9";

        // Flag '2' puts the value under purchases and flag '1' under others; with any other flag,
        // or none, both are 0.
        const std::string total = "CASE NA.GERA_FATURAMENTO_OPERACIONAL WHEN '2' THEN S.VALOR_NOTA ELSE 0 END";
        const std::string outras = "CASE NA.GERA_FATURAMENTO_OPERACIONAL WHEN '1' THEN S.VALOR_NOTA ELSE 0 END";
        // Keeps a repeated bill amount from being summed more than once: 250.00 on a bill of three
        // rows becomes 250.00, 0 and 0. For items the mark is 1 on each row, so nothing is held
        // back.
        const auto na_primeira = [](const std::string& v) {
            return "CAST(CASE WHEN S.PRIMEIRA = 1 THEN COALESCE(" + v + ", 0) ELSE 0 END AS DOUBLE PRECISION)";
        };
        const std::string total_linha = na_primeira(total);
        const std::string outras_linha = na_primeira(outras);
        // No product value on the invoice: nothing to share out.
        const auto parte = [](const char* coluna) {
            // The item's weight is its value times its quantity over the invoice's product total.
            // Freight of 60.00 on an invoice of 1200.00 gives an item of 3 at 100.00 a share of
            // 60.00 / 1200.00 * 300.00 = 15.00. A bill without items has null values here and gets
            // 0.
            return std::string("CAST(CASE WHEN COALESCE(N.TOTAL_PRODUTO, 0) > 0 THEN COALESCE(N.") + coluna +
                   ", 0) / N.TOTAL_PRODUTO * (COALESCE(I.VALOR, 0) * COALESCE(I.QUANTIDADE, 0)) ELSE 0 END"
                   " AS DOUBLE PRECISION)";
        };
        // Expenses and freight raise the amount and the discount lowers it, so the result can be
        // negative.
        const std::string ajuste =
            "(" + parte("VALOR_DESPESA") + " + " + parte("VALOR_FRETE") + " - " + parte("VALOR_DESCONTO_NOTA_FISCAL") + ")";
        std::string sql =
            "SELECT S.N_NUMERO, S.N_NUMERO_NOTA_FISCAL, S.N_SERIE_NOTA_FISCAL, S.N_EMISSAO, S.N_RECEBIMENTO,"
            " S.N_FORNECEDOR, S.FO_NOME, S.N_NATUREZA_OPERACAO, S.I_SEQ, S.I_PRODUTO, S.I_DESCRICAO_PRODUTO,"
            " I.UNIDADE_PRODUTO I_UNIDADE_PRODUTO, I.QUANTIDADE I_QUANTIDADE, I.VALOR I_VALOR,"
            " N.VALOR_DESCONTO_NOTA_FISCAL N_VALOR_DESCONTO_NOTA_FISCAL, " + total + " TOTAL, " + outras +
            " OUTRAS, NA.MOVIMENTA_ESTOQUE NA_MOVIMENTA_ESTOQUE,"
            " N.VALOR_DESPESA VALOR_DESPESA, N.VALOR_FRETE VALOR_FRETE, N.TOTAL_PRODUTO TOTAL_PRODUTO,"
            " CAST(COALESCE(I.QUANTIDADE, 0) AS DOUBLE PRECISION) QTDE,"
            " CAST(COALESCE(I.VALOR, 0) AS DOUBLE PRECISION) VALOR,";
        // TOTAL and OUTRAS above repeat a bill's amount on its rows; these two hold it once and
        // are the ones the page prints and sums.
        sql += " " + total_linha + " TOTAL_LINHA, " + outras_linha + " OUTRAS_LINHA,";
        sql += " " + parte("VALOR_DESPESA") + " DESPESA_LINHA, " + parte("VALOR_DESCONTO_NOTA_FISCAL") +
               " DESCONTO_LINHA, " + parte("VALOR_FRETE") + " FRETE_LINHA,";
        // A row's shares go by the column of its invoice, also on the rows of a bill that do not
        // repeat its amount: the grand line holds every share its footers show.
        const auto acima_de_zero = [](const std::string& v) { return "COALESCE(" + v + ", 0) > 0"; };
        // Tests the unreduced total, not TOTAL_LINHA, which would be 0 from a bill's second row on
        // and lose that row's shares. The second CASE excludes the first, so an adjustment goes to
        // one column at most.
        sql += " CASE WHEN " + acima_de_zero(total) + " THEN " + ajuste + " ELSE 0 END AJUSTE_COMPRAS,";
        sql += " CASE WHEN NOT " + acima_de_zero(total) + " AND " + acima_de_zero(outras) + " THEN " + ajuste +
               " ELSE 0 END AJUSTE_OUTRAS";
        // UNION ALL spares the server a search for duplicates and keeps equal rows. The sort
        // stands inside the parentheses, after the second half, and so applies to both halves
        // together.
        sql += " FROM (" + metade(true) + " UNION ALL " + metade(false) + ordem + ") S";
        sql += " LEFT OUTER JOIN MOV_NOTA_FISCAL_COMPRA N ON (N.RDB$DB_KEY = S.CHAVE_NOTA)"
               " LEFT OUTER JOIN MOV_IT_NOTA_FISCAL_COMPRA I ON (I.RDB$DB_KEY = S.CHAVE_ITEM)"
               " LEFT OUTER JOIN CAD_NATUREZA_OPERACAO NA ON (NA.EMPRESA = N.EMPRESA AND NA.CADASTRO = S.N_NATUREZA_OPERACAO)";
        return sql;
    }

    // Builds the page in layers: the standard page, the optional supplier group, the invoice group
    // with its second footer line, and the adjusted grand line. Bands and elements are fetched by
    // name, so each layer has to exist before the code that refers to it.
    std::unique_ptr<report::Report> escolhe_relatorio(int papel) override {
        using namespace report;
        // The unit value has no sum flag, since adding unit prices would mean nothing. QTDE and
        // VALOR are the aliases in which nulls were already made 0.
        const std::vector<ColunaRelatorio> colunas = {
            {QStringLiteral("Produto"), "I_PRODUTO", 55, Align::Right},
            {QStringLiteral("Descrição do Produto"), "I_DESCRICAO_PRODUTO", 250},
            {QStringLiteral("Quantidade"), "QTDE", 70, Align::Right, kQuantidade, true},
            {QStringLiteral("UN"), "I_UNIDADE_PRODUTO", 30},
            {QStringLiteral("Valor"), "VALOR", 75, Align::Right, kDinheiro},
            {QStringLiteral("Compras"), "TOTAL_LINHA", 90, Align::Right, kDinheiro, true},
            {QStringLiteral("Outras"), "OUTRAS_LINHA", 90, Align::Right, kDinheiro, true}};
        auto r = forms::pagina_padrao(colunas, false, papel);
        const Font negrito{QStringLiteral("Arial"), 8.25, true};
        // The adjusted grand sums stand under the grand sums of their columns.
        const QRectF compras = r->element(QStringLiteral("resumo"), QStringLiteral("qrttotal_linha")).rect;
        const QRectF outras = r->element(QStringLiteral("resumo"), QStringLiteral("qrtoutras_linha")).rect;

        if (fornecedor()) {
            // Added before the invoice group, in the same order as the sort: supplier outside,
            // invoices within. The empty text gives this group no count caption.
            forms::agrupa_pagina(*r, colunas, grupo_fornecedor({}));
            positivos(r->band(QStringLiteral("rodape_fornecedor")), QStringLiteral("fornecedor"));
        }
        forms::GrupoRelatorio nota;
        nota.nome = QStringLiteral("nota");
        // N_NUMERO identifies the group, not the printed invoice number, which different suppliers
        // can share.
        nota.campo = QStringLiteral("N_NUMERO");
        nota.cabecalho = {{QStringLiteral("Número"), "N_NUMERO", 50, Align::Right},
                          {QStringLiteral("Emissão"), "N_EMISSAO", 60},
                          {QStringLiteral("Fornec."), "N_FORNECEDOR", 45, Align::Right},
                          {QStringLiteral("Nome do Fornecedor"), "FO_NOME", 230},
                          {QStringLiteral("Recto"), "N_RECEBIMENTO", 60},
                          {QStringLiteral("Nº Nota"), "N_NUMERO_NOTA_FISCAL", 60, Align::Right},
                          {QStringLiteral("Série"), "N_SERIE_NOTA_FISCAL", 30},
                          {QStringLiteral("CFOP"), "N_NATUREZA_OPERACAO", 60}};
        // Removes entries 2 and 3, supplier code and name, which the supplier's header already
        // shows. The positions count from the list above and move if its order changes.
        if (fornecedor()) {
            nota.cabecalho.erase(nota.cabecalho.begin() + 2, nota.cabecalho.begin() + 4);
        }
        nota.rotulo = [](Context&) { return QStringLiteral("Totais ==>"); };
        // The returned group is needed below to tie the three shared-out totals to the invoice.
        Group& grupo_nota = forms::agrupa_pagina(*r, colunas, nota);
        Band& rodape = r->band(QStringLiteral("rodape_nota"));
        // Covers the two money sums that the grouping placed in this footer; the three totals
        // added below are outside its rule and may print as they come.
        positivos(rodape, QStringLiteral("nota"));
        // The invoice's expenses, discount and freight shared out over its printed items.
        rodape.height = 34;
        // Caption and field of each shared-out amount. The field must be an alias of the
        // statement, and it also forms the names of the total and of its two elements.
        const std::pair<const char*, const char*> partes[] = {
            {"Desp =>", "DESPESA_LINHA"}, {"Desc =>", "DESCONTO_LINHA"}, {"Frete =>", "FRETE_LINHA"}};
        // The three pairs start at 200, 350 and 500. Each label takes 50 and its figure runs from
        // x + 52 to x + 132, leaving 18 before the next. At y 19 with height 13 they end at 32,
        // inside the band's 34.
        double x = 200;
        for (const auto& [rotulo, campo] : partes) {
            const QString total = QStringLiteral("total_nota_") + QLatin1String(campo);
            r->addTotal(total, QLatin1String(campo), &grupo_nota);
            rodape.add(Element::label(QStringLiteral("qrl_") + QString::fromLatin1(campo).toLower(), {x, 19, 50, 13},
                                      QString::fromLatin1(rotulo), negrito, Align::Right));
            rodape.add(Element::totalField(QStringLiteral("qrt_") + QString::fromLatin1(campo).toLower(),
                                           {x + 52, 19, 80, 13}, total, kDinheiro, negrito, Align::Right));
            x += 150;
        }

        // "TOTAL GERAL ==>", then the same with the shared-out amounts; a column whose grand sum
        // is not above zero prints "0,00" on both lines.
        Band& resumo = r->band(QStringLiteral("resumo"));
        // Changes the caption of an element that the standard page already created.
        resumo.element(QStringLiteral("qrltotal_geral")).text = QStringLiteral("TOTAL GERAL ==>");
        resumo.height = 34;
        // These sums are given no group, so they run over the whole report. No element shows them
        // directly; the beforePrint handler below reads them.
        r->addTotal(QStringLiteral("total_AJUSTE_COMPRAS"), QStringLiteral("AJUSTE_COMPRAS"));
        r->addTotal(QStringLiteral("total_AJUSTE_OUTRAS"), QStringLiteral("AJUSTE_OUTRAS"));
        // Runs from the left margin to 5 short of the purchases column, on the second line of the
        // band.
        resumo.add(Element::label(QStringLiteral("qrltotal_geral_ajustado"), {0, 19, compras.x() - 5, 13},
                                  QStringLiteral("TOTAL GERAL COM DESCONTO / DESPESA / FRETE ==>"), negrito,
                                  Align::Right));
        // Both labels start empty: their figures depend on totals that are known when the band
        // prints.
        resumo.add(Element::label(QStringLiteral("qrlcompras_ajustado"), {compras.x(), 19, compras.width(), 13}, {}, negrito,
                                  Align::Right));
        resumo.add(Element::label(QStringLiteral("qrloutras_ajustado"), {outras.x(), 19, outras.width(), 13}, {}, negrito,
                                  Align::Right));
        // An empty group name selects the grand sums, qrttotal_linha and qrtoutras_linha.
        positivos(resumo, {});
        // Takes the handler that positivos has just installed. Replacing it without calling it
        // would lose the rule that prints "0,00" on the first line.
        auto antes = resumo.beforePrint;
        resumo.beforePrint = [antes](Band& b, Context& c) {
            if (antes) {
                antes(b, c);
            }
            // Decided by the plain sum, not by the adjusted one: purchases of 1000.00 with an
            // adjustment of -20.00 print 980.00, while purchases of 0 print 0,00 even if the
            // adjustment is 15.00. Each column is judged on its own.
            const double compras = c.total(QStringLiteral("total_TOTAL_LINHA"));
            const double outras = c.total(QStringLiteral("total_OUTRAS_LINHA"));
            b.element(QStringLiteral("qrlcompras_ajustado")).text =
                ui::formataNumero(compras > 0 ? compras + c.total(QStringLiteral("total_AJUSTE_COMPRAS")) : 0, kDinheiro);
            b.element(QStringLiteral("qrloutras_ajustado")).text =
                ui::formataNumero(outras > 0 ? outras + c.total(QStringLiteral("total_AJUSTE_OUTRAS")) : 0, kDinheiro);
        };
        return r;
    }

private:
    // The two money sums of a footer print "0,00" unless above zero.
    static void positivos(Band& banda, const QString& grupo) {
        // The group's name goes in the middle of both names: "nota" gives the element
        // qrtnota_total_linha and the total total_nota_TOTAL_LINHA, while an empty group leaves
        // qrttotal_linha and total_TOTAL_LINHA.
        const QString meio = grupo.isEmpty() ? QString() : grupo + u'_';
        // Copied into the new handler, so whatever the band did before printing still happens, and
        // happens first.
        auto antes = banda.beforePrint;
        banda.beforePrint = [antes, meio](Band& b, Context& c) {
            if (antes) {
                antes(b, c);
            }
            for (const char* campo : {"TOTAL_LINHA", "OUTRAS_LINHA"}) {
                Element& e = b.element(QStringLiteral("qrt") + meio + QString::fromLatin1(campo).toLower());
                const double v = c.total(QStringLiteral("total_") + meio + QLatin1String(campo));
                // The element is released from its total, so the text set on the next line is what
                // it shows. The handler runs at each printing of the band, so each footer gets its
                // own figure.
                e.total.clear();
                e.text = ui::formataNumero(v > 0 ? v : 0, kDinheiro);
            }
        };
    }
};

// T must be constructible from a parent widget alone, which is why each window class passes its
// own detailed flag to the base. The factory captures nothing, so it does not depend on the
// arguments after registration.
template <class T>
void registra(const QString& tela, const QString& titulo) {
    registerScreen(tela, titulo, [](QWidget* pai) -> std::unique_ptr<QDialog> { return std::make_unique<T>(pai); });
}

}  // namespace nota_fiscal_compra

void registra_nota_fiscal_compra() {
    // The titles are written out here and again in declaracao_nota; a change of wording has to be
    // made in both.
    nota_fiscal_compra::registra<nota_fiscal_compra::Tfrmrel_nota_fiscal_compra_resumido>(
        nota_fiscal_compra::kTelaResumido, QStringLiteral("Relatório das Notas Fiscais Resumido"));
    nota_fiscal_compra::registra<nota_fiscal_compra::Tfrmrel_nota_fiscal_compra_detalhado>(
        nota_fiscal_compra::kTelaDetalhado, QStringLiteral("Relatório das Notas Fiscais Detalhado"));
}

}  // namespace zx::relatorios_compras_estoque
