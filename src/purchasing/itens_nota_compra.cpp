// The product lines of the purchase invoice window: grid, edit panel, product entry, the line's
// nature, situations and account, the item buttons and the line dataset's events.

#include "purchasing/itens_nota_compra.h"

#include "app/consulta_registro.h"
#include "app/registro_telas.h"
#include "app/tributos_item_nota.h"
#include "app/udm.h"
#include "common/hash_registros.h"
#include "common/mensagens.h"
#include "common/origem_dados.h"
#include "common/uglobal.h"
#include "forms/campo_codigo.h"
#include "forms/janela_movimento.h"
#include "platform/db/clientdataset.h"
#include "platform/db/transaction.h"
#include "platform/ui/abort.h"
#include "platform/ui/formulario.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/ligacao_campo.h"
#include "platform/ui/modelo_grade.h"
#include "purchasing/nota_fiscal_compra.h"
#include "purchasing/partes_nota_compra.h"
#include "purchasing/umov_nota_fiscal_compra.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>

#include <optional>
#include <set>

namespace zx {

namespace itens_compra {

// Line columns the header shows as well: their panel controls carry "_item".
const std::set<std::string>& colunasCabecalho() {
    // Membership here decides the control name that controle_coluna builds, so adding or removing
    // a column renames its field, label and button. The buttons in monta_painel_itens_compra carry
    // literal names that must follow: TRIBUTO_ICMS is listed and its button is
    // "sbtributo_icms_item", TRIBUTO_IPI is not and its button is "sbtributo_ipi".
    static const std::set<std::string> c{
        "NATUREZA_OPERACAO", "DESCRICAO_NATUREZA_OPERACAO", "PLANO_CONTAS", "DESCRICAO_PLANO_CONTAS", "TRIBUTO_ICMS",
        "DESCRICAO_TRIBUTO_ICMS", "ALIQUOTA_ICMS", "BASE_ICMS", "VALOR_ICMS", "BASE_IPI", "VALOR_IPI", "BASE_PIS",
        "VALOR_PIS", "BASE_COFINS", "VALOR_COFINS", "QUANTIDADE", "BASE_SUBSTITUICAO_TRIBUTARIA",
        "VALOR_SUBSTITUICAO_TRIBUTARIA"};
    return c;
}

// The three-letter prefix matters: callers drop it with mid(3) and put "sb" or "lbl" in its place
// to reach the button or the label of the same field. "PLANO_CONTAS" gives "edtplano_contas_item"
// and so "sbplano_contas_item"; "LOTE" gives plain "edtlote".
QString controle_coluna(const char* coluna) {
    const QString base = QStringLiteral("edt") + QString::fromLatin1(coluna).toLower();
    return colunasCabecalho().count(coluna) ? base + QStringLiteral("_item") : base;
}

namespace {

using Estado = db::ClientDataSet::State;

// A column the company dataset does not have reads as empty text instead of failing, so a switch
// that does not exist counts as turned off in ligado.
QString empresa(const char* coluna) {
    const db::Field* f = dm->qryempresa.findField(coluna);
    return f ? f->asString() : QString();
}
// Company switches are stored as text, with "2" for on. Any other content, empty text included, is
// off.
bool ligado(const char* coluna) {
    return empresa(coluna) == QLatin1String("2");
}

// The integer of "0" + the typed text; nothing when it is none.
std::optional<int> inteiroDigitado(const QString& t) {
    // The leading zero makes an empty box read as 0 instead of an error. "12" becomes "012" and
    // gives 12, while "-5" becomes "0-5" and "12a" becomes "012a", which are refused, as is a
    // number too large for an int.
    bool ok = false;
    const int v = (QStringLiteral("0") + t).toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// How the product box reads what is typed, by the company's switches (first match decides).
enum class Entrada { Referencia, CodigoBarra, NumeroSerie, Produto };
// The result drives three things in apresenta: which of the two boxes is visible, the label's text
// and the title of the grid's code column. The reference switch is tested first, so it wins over
// whatever barcode kind the company has set.
Entrada entradaEmpresa() {
    const QString tipo = empresa("TIPO_CODIGO_BARRAS");
    if (ligado("USA_REFERENCIA_COMPRA_VENDA")) {
        return Entrada::Referencia;
    }
    // The supplier grid and the kinds "Simples" and "Grade" look the same to the user, one barcode
    // box. Which table is searched is decided later, in codigoBarraDigitado.
    if (ligado("USA_GRADE_FORNECEDOR_COMPRA") || tipo == QLatin1String("Simples") || tipo == QLatin1String("Grade")) {
        return Entrada::CodigoBarra;
    }
    if (tipo == QStringLiteral("Nº Série")) {
        return Entrada::NumeroSerie;
    }
    return Entrada::Produto;
}
// There is no default branch, so a compiler that warns about unhandled enum values can point here
// when an entry kind is added. Produto leaves the switch and takes the final return.
QString rotuloEntrada(Entrada e) {
    switch (e) {
        case Entrada::Referencia: return QStringLiteral("Referência");
        case Entrada::CodigoBarra: return QStringLiteral("Código Barra");
        case Entrada::NumeroSerie: return QStringLiteral("Número Série");
        case Entrada::Produto: break;
    }
    return QStringLiteral("Produto");
}

// The text ends in "AND " on purpose: the constructor appends the one condition that differs, by
// code or by reference. Null stock or null committed stock counts as 0, so 10 with a null
// commitment gives 10 and not null. The outer join keeps a product whose unit is not registered.
const char* const kProdutoSql =
    "SELECT P.CADASTRO, P.DESCRICAO, P.UNIDADE, P.CLASSIFICACAO_FISCAL, P.INATIVO, "
    "COALESCE(P.ESTOQUE, 0) - COALESCE(P.ESTOQUE_EMPENHADO, 0) AS ESTOQUE_DISPONIVEL, U.PERMITE_QUANTIDADE_FRACIONARIA "
    "FROM CAD_PRODUTO P LEFT OUTER JOIN CAD_UNIDADE_MEDIDA_PRODUTO U ON U.EMPRESA = P.EMPRESA AND U.CADASTRO = P.UNIDADE "
    "WHERE P.EMPRESA = :EMPRESA AND ";
// The lines with what they show of their situations, nature, account, product and grade.
const char* const kItensSql =
    "SELECT I.*, TI.DESCRICAO AS DESCRICAO_TRIBUTO_ICMS, TP.DESCRICAO AS DESCRICAO_TRIBUTO_IPI, "
    "PI.DESCRICAO AS DESCRICAO_TRIBUTO_PIS, CO.DESCRICAO AS DESCRICAO_TRIBUTO_COFINS, "
    "NA.DESCRICAO AS DESCRICAO_NATUREZA_OPERACAO, PC.DESCRICAO AS DESCRICAO_PLANO_CONTAS, "
    "P.PRECO_VENDA AS PRECO_VENDA_PRODUTO, P.CLASSIFICACAO_FISCAL, "
    "COALESCE(P.ESTOQUE, 0) - COALESCE(P.ESTOQUE_EMPENHADO, 0) AS ESTOQUE_DISPONIVEL, "
    "(SELECT FIRST 1 G.REFERENCIA FROM CAD_IT_PRODUTO_CODIGO_BARRA G WHERE G.EMPRESA = I.EMPRESA AND "
    "G.PRODUTO = I.PRODUTO AND G.CODIGO_BARRA = I.CODIGO_BARRA) AS REFERENCIA_GRADE_PRODUTO, "
    "(SELECT FIRST 1 G.TAMANHO FROM CAD_IT_PRODUTO_CODIGO_BARRA G WHERE G.EMPRESA = I.EMPRESA AND "
    "G.PRODUTO = I.PRODUTO AND G.CODIGO_BARRA = I.CODIGO_BARRA) AS TAMANHO_GRADE_PRODUTO, "
    "(SELECT FIRST 1 G.COR FROM CAD_IT_PRODUTO_CODIGO_BARRA G WHERE G.EMPRESA = I.EMPRESA AND "
    "G.PRODUTO = I.PRODUTO AND G.CODIGO_BARRA = I.CODIGO_BARRA) AS COR_GRADE_PRODUTO "
    "FROM MOV_IT_NOTA_FISCAL_COMPRA I "
    "LEFT OUTER JOIN CAD_TRIBUTO_ICMS TI ON TI.CADASTRO = I.TRIBUTO_ICMS "
    "LEFT OUTER JOIN CAD_TRIBUTO_IPI TP ON TP.CADASTRO = I.TRIBUTO_IPI "
    "LEFT OUTER JOIN CAD_TRIBUTO_PIS PI ON PI.CADASTRO = I.TRIBUTO_PIS "
    "LEFT OUTER JOIN CAD_TRIBUTO_COFINS CO ON CO.CADASTRO = I.TRIBUTO_COFINS "
    "LEFT OUTER JOIN CAD_NATUREZA_OPERACAO NA ON NA.EMPRESA = I.EMPRESA AND NA.CADASTRO = I.NATUREZA_OPERACAO "
    "LEFT OUTER JOIN CAD_PLANO_CONTAS PC ON PC.EMPRESA = I.EMPRESA AND PC.CADASTRO = I.PLANO_CONTAS "
    "LEFT OUTER JOIN CAD_PRODUTO P ON P.EMPRESA = I.EMPRESA AND P.CADASTRO = I.PRODUTO "
    "WHERE I.EMPRESA = :EMPRESA AND I.NUMERO = :NUMERO ORDER BY I.SEQ";

const char* const kCodigoBarraSql =
    "SELECT I.PRODUTO AS CADASTRO, I.CODIGO_BARRA, P.DESCRICAO, P.UNIDADE, P.CLASSIFICACAO_FISCAL, P.INATIVO, "
    "COALESCE(P.ESTOQUE, 0) - COALESCE(P.ESTOQUE_EMPENHADO, 0) AS ESTOQUE_DISPONIVEL ";

// The line events, entry handlers, lookups and buttons of one window.
class ItensNotaCompra : public QObject {
public:
    // The lookups share the one transaction trconsulta_, separate from the invoice's own data
    // access. Members are built in the order they are declared, not in the order of this list, so
    // trconsulta_ has to stay declared above the ConsultaRegistro members that receive it.
    explicit ItensNotaCompra(Tfrmmov_nota_fiscal_compra& janela)
        : QObject(&janela),
          janela_(janela),
          nf_(janela.nota()),
          trconsulta_(dm->Firebird, db::TransactionOptions{db::Isolation::ReadCommitted, true, false, 0, true}),
          dspproduto_(dm->Firebird, trconsulta_),
          dspcodigo_barra_(dm->Firebird, trconsulta_),
          dspreferencia_(dm->Firebird, trconsulta_),
          dspgrade_fornecedor_(dm->Firebird, trconsulta_),
          dspnatureza_(dm->Firebird, trconsulta_),
          dsptributo_icms_(dm->Firebird, trconsulta_),
          dsptributo_ipi_(dm->Firebird, trconsulta_),
          dspplano_contas_(dm->Firebird, trconsulta_) {
        // itens() finds this object by this name among the window's direct children. The window is
        // its QObject parent and deletes it, so nothing else may.
        setObjectName(QStringLiteral("itens_nota_compra"));
        dspproduto_.setSql(std::string(kProdutoSql) + "P.CADASTRO = :CODIGO");
        dspreferencia_.setSql(std::string(kProdutoSql) + "P.REFERENCIA = :CODIGO");
        dspcodigo_barra_.setSql(std::string(kCodigoBarraSql) +
                                "FROM CAD_IT_PRODUTO_CODIGO_BARRA I JOIN CAD_PRODUTO P ON P.EMPRESA = I.EMPRESA AND "
                                "P.CADASTRO = I.PRODUTO WHERE I.EMPRESA = :EMPRESA AND I.CODIGO_BARRA = :CODIGO");
        // This is the one lookup with a third parameter, FORNECEDOR. abre fills only EMPRESA and
        // CODIGO, so the caller has to set the supplier first, as fornecedorDigitado does.
        dspgrade_fornecedor_.setSql(
            std::string(kCodigoBarraSql) +
            "FROM CAD_IT_PRODUTO_GRADE_FORNECEDOR I JOIN CAD_PRODUTO P ON P.EMPRESA = I.EMPRESA AND P.CADASTRO = I.PRODUTO "
            "WHERE I.EMPRESA = :EMPRESA AND I.FORNECEDOR = :FORNECEDOR AND I.CODIGO_BARRA = :CODIGO");
        // The descriptions of the four tax situations come along with the nature, so
        // copiaSituacoes can fill a line from this single row without further queries.
        dspnatureza_.setSql(
            "SELECT N.CADASTRO, N.DESCRICAO, N.MOVIMENTA_ESTOQUE, N.TRIBUTO_ICMS, TI.DESCRICAO AS DESCRICAO_TRIBUTO_ICMS, "
            "N.TRIBUTO_IPI, TP.DESCRICAO AS DESCRICAO_TRIBUTO_IPI, N.TRIBUTO_PIS, PI.DESCRICAO AS DESCRICAO_TRIBUTO_PIS, "
            "N.TRIBUTO_COFINS, CO.DESCRICAO AS DESCRICAO_TRIBUTO_COFINS, N.GERA_CREDITO_DEBITO_PIS, "
            "N.GERA_CREDITO_DEBITO_COFINS, N.USA_NOTA_FISCAL_REFERENCIADA, N.INATIVO FROM CAD_NATUREZA_OPERACAO N "
            "LEFT OUTER JOIN CAD_TRIBUTO_ICMS TI ON TI.CADASTRO = N.TRIBUTO_ICMS "
            "LEFT OUTER JOIN CAD_TRIBUTO_IPI TP ON TP.CADASTRO = N.TRIBUTO_IPI "
            "LEFT OUTER JOIN CAD_TRIBUTO_PIS PI ON PI.CADASTRO = N.TRIBUTO_PIS "
            "LEFT OUTER JOIN CAD_TRIBUTO_COFINS CO ON CO.CADASTRO = N.TRIBUTO_COFINS "
            "WHERE N.EMPRESA = :EMPRESA AND N.CADASTRO = :CODIGO");
        // The ICMS and IPI situation tables are searched by code alone, with no company filter.
        // The same fact appears as `false` for por_empresa in the table of code fields in
        // ligaControles.
        dsptributo_icms_.setSql("SELECT CADASTRO, DESCRICAO FROM CAD_TRIBUTO_ICMS WHERE CADASTRO = :CODIGO");
        dsptributo_ipi_.setSql("SELECT CADASTRO, DESCRICAO FROM CAD_TRIBUTO_IPI WHERE CADASTRO = :CODIGO");
        dspplano_contas_.setSql(
            "SELECT CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO FROM CAD_PLANO_CONTAS "
            "WHERE EMPRESA = :EMPRESA AND CADASTRO = :CODIGO");
    }

    // liga and ligaControles run once per window, from liga_itens_nota_compra, because they add
    // event handlers and filters. apresenta reads the company's switches again each time and may
    // be repeated.
    void liga();
    void ligaControles();
    void apresenta();

    // Buttons.
    void novo();
    void gravar();
    void excluir();
    void limpar();
    void consultaProduto();
    void cadastroProduto();

    // Rules of a typed or chosen code.
    void produtoDigitado(const QString& t);
    void codigoBarraDigitado(const QString& t);
    void naturezaDigitada(const QString& codigo);
    void tributoIcms(const QString& codigo);
    void tributoIpi(const QString& codigo);
    void planoContas(const QString& codigo);

    // Follows entrada_, which apresenta sets. Until apresenta has run it answers with the plain
    // product box.
    QString caixaProduto() const { return entrada_ == Entrada::Produto ? kProduto : kCodigoBarra; }

private:
    db::ClientDataSet& item() { return nf_.cdsit_nota_fiscal_compra; }
    db::ClientDataSet& nota() { return nf_.cdsnota_fiscal_compra; }
    QString cab(const char* c) { return nota().fieldByName(c).asString(); }
    // Writes a column only where the line dataset has it and skips it silently otherwise, so a
    // misspelt name goes unnoticed. An empty db::Value stores null, which is not the same as empty
    // text.
    void poe(const char* c, const db::Value& v) {
        if (db::Field* f = item().findField(c)) {
            f->setValue(v);
        }
    }
    // Blank or all-space text becomes null; other text is kept exactly as it came, outer spaces
    // included.
    static db::Value textoOuNulo(const QString& t) { return t.trimmed().isEmpty() ? db::Value() : db::Value(t); }
    bool podeConsultar() const { return janela_.emEdicao() && permite_gravar_tela; }
    // Brings the line into a state that accepts values. With no lines there is nothing to edit, so
    // it appends one, which runs novoRegistro through onNewRecord. A line already being inserted
    // or edited is left alone, so successive entries gather in the same pending line.
    void edita() {
        db::ClientDataSet& ds = item();
        if (ds.state() == Estado::Browse) {
            ds.isEmpty() ? ds.append() : ds.edit();
        }
    }
    void focaProduto() { janela_.focaCampo(caixaProduto()); }

    // Runs one lookup and tells whether it found a registered code. The row stays in `destino` for
    // the caller to read until the next lookup into the same dataset replaces it, so read it
    // before calling abre on that dataset again.
    bool abre(ConsultaRegistro& c, db::ClientDataSet& destino, const db::Value& codigo) {
        c.param("EMPRESA") = empresa_atual;
        c.param("CODIGO") = codigo;
        c.abre(destino);
        return !destino.isEmpty() && !destino.fieldByName("CADASTRO").isNull();
    }
    bool abreNatureza(const QString& codigo) { return abre(dspnatureza_, qrynatureza_operacao_, codigo.trimmed()); }
    // INATIVO holds "1" for an active record, despite how that reads. Anything else, null
    // included, makes the record unusable here.
    static bool utilizavel(db::ClientDataSet& p) { return p.fieldByName("INATIVO").asString() == QLatin1String("1"); }

    void novoRegistro(db::ClientDataSet& ds);
    void copiaSituacoes(bool comAliquotas);
    void preencheDe(db::ClientDataSet& r);
    void limpaProduto(bool codigo);
    void porCodigoProduto(const QString& t);
    void fornecedorDigitado(const QString& t);

    Tfrmmov_nota_fiscal_compra& janela_;
    NotaFiscalCompra& nf_;
    db::Transaction trconsulta_;
    // Each lookup has its result dataset in the next declaration, in a matching order. The pairing
    // exists only in the arguments given to abre, so a new lookup needs both.
    ConsultaRegistro dspproduto_, dspcodigo_barra_, dspreferencia_, dspgrade_fornecedor_, dspnatureza_, dsptributo_icms_,
        dsptributo_ipi_, dspplano_contas_;
    db::ClientDataSet qryproduto_, qryproduto_codigo_barra_, qryproduto_referencia_, qryproduto_grade_fornecedor_,
        qrynatureza_operacao_, qrytributo_icms_, qrytributo_ipi_, qryplano_contas_;
    // Kept from the last apresenta, so the box that gets the focus is the one then made visible,
    // even if the company's switches are read again later.
    Entrada entrada_ = Entrada::Produto;
};

// The class has no Q_OBJECT of its own, so the name is what singles it out: no other direct child
// of the window may use it. Returns null until liga_itens_nota_compra has run, and callers test
// for that.
ItensNotaCompra* itens(const Tfrmmov_nota_fiscal_compra& janela) {
    return janela.findChild<ItensNotaCompra*>(QStringLiteral("itens_nota_compra"), Qt::FindDirectChildrenOnly);
}

// ---- new line ----

void ItensNotaCompra::novoRegistro(db::ClientDataSet& ds) {
    // SEQ: highest of the lines + 1 (the row being made is not among them yet).
    int maior = 0;
    {
        db::ClientDataSet c;
        c.cloneCursor(ds);
        const db::Field& seq = c.fieldByName("SEQ");
        for (c.first(); !c.eof(); c.next()) {
            maior = std::max(maior, seq.asInteger());
        }
    }
    // Company and invoice number tie the line to its header, and kItensSql selects by these same
    // two columns.
    poe("EMPRESA", empresa_atual);
    poe("NUMERO", nota().fieldByName("NUMERO").value());
    poe("SEQ", maior + 1);
    // Provisional: beforePost replaces it with the header's status when the line is posted.
    poe("STATUS", QStringLiteral("Pendente"));
    poe("PRECO_VENDA_ATUALIZADO", QStringLiteral("1"));
    // Shares and taxes start as 0 instead of null, so a line that receives no share or tax still
    // holds a number in these columns.
    for (const char* c : {"VALOR_DESCONTO_NOTA_RATEADO", "VALOR_DESCONTO_PRODUTO_RATEADO", "VALOR_CONHEC_FRETE_RATEADO",
                          "VALOR_FRETE_RATEADO", "VALOR_DESPESA_RATEADO", "VALOR_IPI_RATEADO", "VALOR_SUBSTITUICAO_RATEADO",
                          "VALOR_DESCONTO"}) {
        poe(c, 0.0);
    }
    for (const char* c : {"ALIQUOTA_ICMS", "BASE_ICMS", "VALOR_ICMS", "PERCENTUAL_REDUCAO_BC_ICMS", "MVA_ST",
                          "ALIQUOTA_SUBST_TRIBUTARIA", "BASE_SUBSTITUICAO_TRIBUTARIA", "VALOR_SUBSTITUICAO_TRIBUTARIA",
                          "ALIQUOTA_IPI", "BASE_IPI", "VALOR_IPI", "ALIQUOTA_PIS", "BASE_PIS", "VALOR_PIS",
                          "ALIQUOTA_COFINS", "BASE_COFINS", "VALOR_COFINS"}) {
        poe(c, 0.0);
    }
    // The import's own nature for the line, else the header's.
    bool daCabecalho = true;
    QString naturezaAberta;  // the code qrynatureza_operacao_ holds, read just now
    // Three outcomes. A blank or unregistered import code falls through to the header's nature. An
    // active one is used. A registered but inactive one leaves the nature as empty text, and the
    // header's is deliberately not put in its place.
    if (!cfop_item_importacao_xml.trimmed().isEmpty() && abreNatureza(cfop_item_importacao_xml)) {
        daCabecalho = false;
        naturezaAberta = cfop_item_importacao_xml.trimmed();
        const bool ativa = utilizavel(qrynatureza_operacao_);
        poe("NATUREZA_OPERACAO", ativa ? qrynatureza_operacao_.fieldByName("CADASTRO").value() : db::Value(QString()));
        poe("DESCRICAO_NATUREZA_OPERACAO",
            ativa ? qrynatureza_operacao_.fieldByName("DESCRICAO").value() : db::Value(QString()));
    }
    if (daCabecalho) {
        poe("NATUREZA_OPERACAO", nota().fieldByName("NATUREZA_OPERACAO").value());
        poe("DESCRICAO_NATUREZA_OPERACAO", nota().fieldByName("DESCRICAO_NATUREZA_OPERACAO").value());
    }
    // Without SPED the line counts as checked and as moving stock from the start, and the
    // situations, rates and account are not filled. The nature was already written above, so it is
    // present in both cases.
    if (!ligado("GERA_SPED_FISCAL")) {
        poe("ITEM_CONFERIDO", QStringLiteral("2"));
        poe("MOVIMENTA_ESTOQUE", QStringLiteral("2"));
        return;
    }
    // With SPED a new line starts as not checked. It becomes "2" when the user confirms it with
    // the panel's "Gravar".
    poe("ITEM_CONFERIDO", QStringLiteral("1"));
    const QString natureza = item().fieldByName("NATUREZA_OPERACAO").asString().trimmed();
    // Saves a second query when the import's nature is already in qrynatureza_operacao_. For an
    // inactive import nature the line's code is empty, so the comparison fails and the row left
    // over from that nature is not used.
    if ((!naturezaAberta.isEmpty() && natureza == naturezaAberta) || abreNatureza(natureza)) {
        copiaSituacoes(true);
    }
    poe("INDICADOR_PERIODO_APURACAO_IPI", dm->qryempresa.fieldByName("INDICADOR_PERIODO_APURACAO_IPI").value());
    // Code and description are set to null together when the header has no account, so a
    // description cannot stand without its code.
    const QString plano = cab("PLANO_CONTAS");
    poe("PLANO_CONTAS", textoOuNulo(plano));
    poe("DESCRICAO_PLANO_CONTAS", plano.trimmed().isEmpty() ? db::Value() : nota().fieldByName("DESCRICAO_PLANO_CONTAS").value());
}

// Stock flag and the four situations of the nature in qrynatureza_operacao_ (a blank one: null);
// a new line also takes the company's PIS and COFINS rates.
void ItensNotaCompra::copiaSituacoes(bool comAliquotas) {
    // Reads whatever row the last nature lookup left, so abreNatureza must have succeeded for the
    // wanted code just before the call. naturezaDigitada passes false, which leaves the rates
    // already on the line untouched.
    db::ClientDataSet& n = qrynatureza_operacao_;
    poe("MOVIMENTA_ESTOQUE", n.fieldByName("MOVIMENTA_ESTOQUE").value());
    for (const char* t : {"ICMS", "IPI", "PIS", "COFINS"}) {
        const std::string codigo = std::string("TRIBUTO_") + t;
        const std::string descricao = std::string("DESCRICAO_TRIBUTO_") + t;
        // A code made only of spaces counts as blank. Code and description follow the same test,
        // so the line cannot keep an old description beside an emptied code.
        const bool vazio = n.fieldByName(codigo).asString().trimmed().isEmpty();
        poe(codigo.c_str(), vazio ? db::Value() : n.fieldByName(codigo).value());
        poe(descricao.c_str(), vazio ? db::Value() : n.fieldByName(descricao).value());
        if (comAliquotas && std::string(t) == "PIS") {
            poe("ALIQUOTA_PIS", arredonda_valor(dm->qryempresa.fieldByName("ALIQUOTA_PIS").asFloat(), 2));
        } else if (comAliquotas && std::string(t) == "COFINS") {
            poe("ALIQUOTA_COFINS", arredonda_valor(dm->qryempresa.fieldByName("ALIQUOTA_COFINS").asFloat(), 2));
        }
    }
}

// ---- product entry ----

void ItensNotaCompra::preencheDe(db::ClientDataSet& r) {
    // Accepts the result of any of the four product lookups, because they return the same column
    // names. It does not write CODIGO_BARRA: what goes there depends on how the product was found,
    // so the callers set it.
    poe("PRODUTO", r.fieldByName("CADASTRO").value());
    poe("DESCRICAO_PRODUTO", r.fieldByName("DESCRICAO").value());
    poe("UNIDADE_PRODUTO", r.fieldByName("UNIDADE").value());
    poe("CLASSIFICACAO_FISCAL", r.fieldByName("CLASSIFICACAO_FISCAL").value());
    // Only a quantity that is not above zero becomes 1. A line with 5 keeps its 5 when another
    // product is typed over it.
    if (!(item().fieldByName("QUANTIDADE").asFloat() > 0)) {
        poe("QUANTIDADE", 1.0);
    }
    poe("ESTOQUE_DISPONIVEL", arredonda_valor(r.fieldByName("ESTOQUE_DISPONIVEL").asFloat(), 3));
}

// Quantity and amounts stay; only the product's identity goes. A line left without a product
// counts as untouched for the grid (linhaIntocada in liga) and is dropped at the save.
void ItensNotaCompra::limpaProduto(bool codigo) {
    for (const char* c : {"PRODUTO", "DESCRICAO_PRODUTO", "UNIDADE_PRODUTO", "CLASSIFICACAO_FISCAL", "ESTOQUE_DISPONIVEL"}) {
        poe(c, db::Value());
    }
    if (codigo) {
        poe("CODIGO_BARRA", db::Value());
    }
}

// Handler for text typed in the product box. The number is tested before edita, so "12x" shows the
// message and aborts with the line still in its previous state. An empty box reads as 0 and goes
// through the lookup like any other code.
void ItensNotaCompra::produtoDigitado(const QString& t) {
    const std::optional<int> codigo = inteiroDigitado(t);
    if (!codigo) {
        mostra_erro(QStringLiteral("'%1' não é um valor inteiro válido.").arg(t));
        throw Abort();
    }
    edita();
    // The product's code is stored as its barcode too, rebuilt from the number: "007" is kept as
    // "7". An unknown or inactive product empties both.
    if (abre(dspproduto_, qryproduto_, *codigo) && utilizavel(qryproduto_)) {
        poe("CODIGO_BARRA", QString::number(*codigo));
        preencheDe(qryproduto_);
        poe("PRODUTO", *codigo);
    } else {
        limpaProduto(true);
    }
}

// The text tried as a product code: a usable product keeps the text as typed.
void ItensNotaCompra::porCodigoProduto(const QString& t) {
    // The fallback of codigoBarraDigitado. Unlike produtoDigitado it gives no message for text
    // that is not a number and just clears the product. The test on `codigo` has to come first,
    // since it guards the dereference that follows.
    const std::optional<int> codigo = inteiroDigitado(t);
    if (codigo && abre(dspproduto_, qryproduto_, *codigo) && utilizavel(qryproduto_)) {
        poe("CODIGO_BARRA", t);
        preencheDe(qryproduto_);
    } else {
        limpaProduto(true);
    }
}

void ItensNotaCompra::fornecedorDigitado(const QString& t) {
    const QString chave = t.toUpper();
    // Has to be set before abre, which fills only the company and the code. The supplier is read
    // from the header at each entry, so a supplier changed in the header counts from the next code
    // typed.
    dspgrade_fornecedor_.param("FORNECEDOR") = nota().fieldByName("FORNECEDOR").asInteger();
    if (abre(dspgrade_fornecedor_, qryproduto_grade_fornecedor_, chave)) {
        // A code registered for the supplier but belonging to an inactive product clears the line
        // and ends there. The earlier lines are searched only when the supplier has no such code
        // at all.
        if (utilizavel(qryproduto_grade_fornecedor_)) {
            poe("CODIGO_BARRA", t);
            preencheDe(qryproduto_grade_fornecedor_);
        } else {
            limpaProduto(true);
        }
        return;
    }
    // Not registered for the supplier: an earlier line of this invoice with the same code.
    const int seq = item().fieldByName("SEQ").asInteger();
    // A clone, so the search does not move the current line. The line's own SEQ is skipped so that
    // it cannot match itself, and lines without a product are skipped because they have nothing to
    // copy. The first match in line order wins.
    db::ClientDataSet c;
    c.cloneCursor(item());
    for (c.first(); !c.eof(); c.next()) {
        if (c.fieldByName("SEQ").asInteger() != seq && c.fieldByName("CODIGO_BARRA").asString() == chave &&
            c.fieldByName("PRODUTO").asInteger() > 0) {
            poe("CODIGO_BARRA", chave);
            for (const char* col : {"PRODUTO", "DESCRICAO_PRODUTO", "UNIDADE_PRODUTO", "CLASSIFICACAO_FISCAL",
                                    "ESTOQUE_DISPONIVEL"}) {
                if (c.findField(col)) {
                    poe(col, c.fieldByName(col).value());
                }
            }
            if (!(item().fieldByName("QUANTIDADE").asFloat() > 0)) {
                poe("QUANTIDADE", 1.0);
            }
            return;
        }
    }
    limpaProduto(true);
}

// Handler for text typed in the barcode box. It picks one table and one key, then there are four
// ends: found and active fills the line; found but inactive clears it; unknown is tried as a
// product code; or, where `retorno` is false, unknown clears it as well.
void ItensNotaCompra::codigoBarraDigitado(const QString& t) {
    const QString tipo = empresa("TIPO_CODIGO_BARRAS");
    // The supplier grid takes over completely: with this switch on, neither the reference nor the
    // barcode kinds below are consulted.
    if (ligado("USA_GRADE_FORNECEDOR_COMPRA")) {
        edita();
        fornecedorDigitado(t);
        return;
    }
    // Reference, then the barcode kinds: the key searched, whether an unknown one is tried as a
    // product code.
    ConsultaRegistro* consulta = nullptr;
    db::ClientDataSet* destino = nullptr;
    QString chave;
    bool retorno = true;
    if (ligado("USA_REFERENCIA_COMPRA_VENDA")) {
        consulta = &dspreferencia_;
        destino = &qryproduto_referencia_;
        chave = t.toUpper();
    } else if (tipo == QLatin1String("Simples")) {
        consulta = &dspcodigo_barra_;
        destino = &qryproduto_codigo_barra_;
        // The key goes through completa_zeros_esquerda with 13, while the fallback below gets `t`
        // as it was typed. A short number can therefore be missed as a barcode and still be found
        // as a product code.
        chave = completa_zeros_esquerda(t, 13);
    } else if (tipo == QLatin1String("Grade")) {
        consulta = &dspcodigo_barra_;
        destino = &qryproduto_codigo_barra_;
        chave = t;
        // With "Grade" an unknown barcode clears the line at once; a number that happens to be a
        // product code is not accepted in its place.
        retorno = false;
    } else if (tipo == QStringLiteral("Nº Série")) {
        consulta = &dspcodigo_barra_;
        destino = &qryproduto_codigo_barra_;
        chave = t.toUpper();
    } else {
        return;  // no barcodes: the text is not kept
    }
    // Placed after the choice of lookup, so a company without any barcode kind leaves above with
    // the line not put into edition.
    edita();
    if (abre(*consulta, *destino, chave)) {
        if (utilizavel(*destino)) {
            poe("CODIGO_BARRA", chave);
            preencheDe(*destino);
        } else {
            limpaProduto(true);
        }
    } else if (retorno) {
        porCodigoProduto(t);
    } else {
        limpaProduto(true);
    }
}

// Talks to the lookup screen through globals. texto_retorno carries the current description in, at
// most 80 characters, and the chosen product's barcode out; codigo_retorno is zeroed first, so 0
// afterwards means nothing was chosen and the line stays as it was. The product box gets the focus
// in both cases.
void ItensNotaCompra::consultaProduto() {
    if (!podeConsultar() || !item().active()) {
        return;
    }
    const bool semLinha = item().isEmpty() && item().state() == Estado::Browse;
    texto_retorno = semLinha ? QString() : item().fieldByName("DESCRICAO_PRODUTO").asString().left(80);
    codigo_retorno = 0;
    filtro_relatorio.clear();
    origem_dados = QStringLiteral("Servidor");
    abreTela(QStringLiteral("frmcons_produto"), &janela_);
    // Written again with this window's title once the other screen has returned.
    titulo_tela_atual = janela_.windowTitle();
    if (codigo_retorno != 0) {
        edita();
        // With "Grade" the row is read through the returned barcode, since that is what identifies
        // the item there; in the other cases the returned product code is enough.
        const bool grade = empresa("TIPO_CODIGO_BARRAS") == QLatin1String("Grade");
        db::ClientDataSet& r = grade ? qryproduto_codigo_barra_ : qryproduto_;
        const bool achou = grade ? abre(dspcodigo_barra_, r, texto_retorno) : abre(dspproduto_, r, codigo_retorno);
        if (achou && utilizavel(r)) {
            // Taken before preencheDe, which would turn a quantity of 0 into 1. Here 0 stays 0,
            // unlike what happens when the code is typed.
            const db::Value quantidade = item().fieldByName("QUANTIDADE").value();
            preencheDe(r);
            poe("QUANTIDADE", quantidade);  // the lookup leaves the quantity as it was
            poe("CODIGO_BARRA", texto_retorno);
        } else {
            limpaProduto(true);
        }
    }
    focaProduto();
}

void ItensNotaCompra::cadastroProduto() {
    // Without a current line there is no PRODUTO to read, so the global gets 0. A pending
    // insertion into an empty dataset does count as a line.
    const bool semLinha = !item().active() || (item().isEmpty() && item().state() == Estado::Browse);
    produto_selecionado = semLinha ? 0 : item().fieldByName("PRODUTO").asInteger();
    importacao_em_andamento = false;
    abreTela(QStringLiteral("frmcad_produto"), &janela_);
}

// ---- nature, situations, account ----

void ItensNotaCompra::naturezaDigitada(const QString& codigo) {
    // Four cases. An inactive nature is refused before edita and the line keeps the one it had. A
    // blank code empties code and description but leaves the situations. A known code also copies
    // its stock flag and situations. An unknown code is kept as typed, with the description, stock
    // flag and situations emptied.
    const bool achou = !codigo.trimmed().isEmpty() && abreNatureza(codigo);
    if (achou && qrynatureza_operacao_.fieldByName("INATIVO").asString() == QLatin1String("2")) {
        return;
    }
    edita();
    poe("NATUREZA_OPERACAO", codigo);
    poe("DESCRICAO_NATUREZA_OPERACAO", achou ? qrynatureza_operacao_.fieldByName("DESCRICAO").asString() : QString());
    if (codigo.trimmed().isEmpty()) {
        return;
    }
    if (achou) {
        copiaSituacoes(false);
        return;
    }
    // Situations of the previous nature must not stay beside a code they do not belong to, so all
    // four pairs are cleared.
    poe("MOVIMENTA_ESTOQUE", QString());
    for (const char* c : {"TRIBUTO_ICMS", "DESCRICAO_TRIBUTO_ICMS", "TRIBUTO_IPI", "DESCRICAO_TRIBUTO_IPI", "TRIBUTO_PIS",
                          "DESCRICAO_TRIBUTO_PIS", "TRIBUTO_COFINS", "DESCRICAO_TRIBUTO_COFINS"}) {
        poe(c, db::Value());
    }
}

// An unknown or empty code clears code and description. Only the code itself is checked: the ICMS
// rate, base and value on the line are not touched here.
void ItensNotaCompra::tributoIcms(const QString& codigo) {
    const bool achou = !codigo.isEmpty() && abre(dsptributo_icms_, qrytributo_icms_, codigo);
    // Called before edita, so the line starts changing only once this call has returned.
    janela_.bloqueia_registro_nota();
    edita();
    poe("TRIBUTO_ICMS", achou ? db::Value(codigo) : db::Value());
    poe("DESCRICAO_TRIBUTO_ICMS", achou ? qrytributo_icms_.fieldByName("DESCRICAO").value() : db::Value());
}

// Works like tributoIcms, except that the code stored is the one read from the table, not the text
// that was typed.
void ItensNotaCompra::tributoIpi(const QString& codigo) {
    const bool achou = !codigo.isEmpty() && abre(dsptributo_ipi_, qrytributo_ipi_, codigo);
    janela_.bloqueia_registro_nota();
    edita();
    poe("TRIBUTO_IPI", achou ? qrytributo_ipi_.fieldByName("CADASTRO").value() : db::Value());
    poe("DESCRICAO_TRIBUTO_IPI", achou ? qrytributo_ipi_.fieldByName("DESCRICAO").value() : db::Value());
}

// Accepts only an "Analítico" account whose entries are "Despesa" or "Investimento". Anything else
// empties the pair, and the message follows the first reason that applies: a "Sintético" account
// of type "Receita" shows only the first one. An unknown code is cleared without a message.
void ItensNotaCompra::planoContas(const QString& codigo) {
    const bool achou = !codigo.isEmpty() && abre(dspplano_contas_, qryplano_contas_, codigo);
    edita();
    // Both texts stay empty when the account was not found, so none of the comparisons below can
    // match on data left from an earlier lookup.
    const QString tipo = achou ? qryplano_contas_.fieldByName("TIPO").asString() : QString();
    const QString lancamento = achou ? qryplano_contas_.fieldByName("TIPO_LANCAMENTO_FINANCEIRO").asString() : QString();
    if (achou && tipo == QStringLiteral("Analítico") &&
        (lancamento == QLatin1String("Despesa") || lancamento == QLatin1String("Investimento"))) {
        poe("PLANO_CONTAS", qryplano_contas_.fieldByName("CADASTRO").value());
        poe("DESCRICAO_PLANO_CONTAS", qryplano_contas_.fieldByName("DESCRICAO").value());
        return;
    }
    poe("PLANO_CONTAS", db::Value());
    poe("DESCRICAO_PLANO_CONTAS", db::Value());
    if (tipo == QStringLiteral("Sintético")) {
        mostra_mensagem(QStringLiteral("O Plano de Contas Selecionado é do Nível \"Sintético\".\r"
                                       "Somente é Possível Lançar Plano de Contas do Nível \"Analítico\". Verifique..."));
    } else if (lancamento == QLatin1String("Receita")) {
        mostra_mensagem(QStringLiteral("O Plano de Contas Selecionado é um Lançamento Financeiro de \"Receita\".\r"
                                       "Somente é Possível Lançar Plano de Contas do Tipo \"Despesa\" ou \"Investimento\". "
                                       "Verifique..."));
    }
}

// ---- item buttons ----

void ItensNotaCompra::novo() {
    // Starts a fresh line. A line still being typed is cancelled, not posted, so its values are
    // lost unless "Gravar" was used. The append runs novoRegistro, which gives the defaults.
    if (!janela_.emEdicao()) {
        return;
    }
    if (item().state() != Estado::Browse) {
        item().cancel();
    }
    item().append();
    focaProduto();
}

// Confirms the current line and moves on, so pressing it repeatedly walks through an invoice and
// marks each line as checked. At the last line it offers a new one; if refused, it leads the user
// to the next place to fill in.
void ItensNotaCompra::gravar() {
    if (!janela_.emEdicao() || !item().active()) {
        return;
    }
    db::ClientDataSet& ds = item();
    const bool vazio = ds.isEmpty() && ds.state() == Estado::Browse;
    // The product is looked up again here, because the line may have come from an import or been
    // cleared by an unknown code. Existence is enough: the active flag is not tested at this
    // point.
    if (vazio || !abre(dspproduto_, qryproduto_, ds.fieldByName("PRODUTO").asInteger())) {
        mostra_mensagem(QStringLiteral("Produto não Informado ou Inexistente. Verifique..."));
        focaProduto();
        return;
    }
    // Even a line the user did not touch is put into edition, so that it can be marked as checked
    // and posted.
    if (ds.state() == Estado::Browse) {
        ds.edit();
    }
    ds.fieldByName("ITEM_CONFERIDO").setValue(QStringLiteral("2"));
    // Posting runs beforePost and afterPost from liga, which copy the header's status and may ask
    // for the header's amounts to be spread again.
    ds.post();
    // next before eof is what detects the last line: only a move past the end sets eof.
    ds.next();
    if (!ds.eof()) {
        focaProduto();
        return;
    }
    if (mostra_confirmacao(QStringLiteral("Desejas Incluir um Novo Item na Nota Fiscal ?"))) {
        novo();
        return;
    }
    // Without SPED there is nothing more to fill in, so the focus goes to the invoice's own save
    // button.
    if (!ligado("GERA_SPED_FISCAL")) {
        janela_.focaCampo(QStringLiteral("btngravar"));
        return;
    }
    const auto dadosAdicionais = [this] {
        janela_.selecionaAba(Tfrmmov_nota_fiscal_compra::Aba::DadosAdicionais);
        janela_.focaCampo(QStringLiteral("edtobservacao_lancamento_fiscal"));
    };
    if (cab("TIPO_NOTA_FISCAL") != QLatin1String("Compra")) {
        dadosAdicionais();
        return;
    }
    if (ds.state() != Estado::Browse) {
        ds.cancel();
    }
    // Looks for a line whose nature asks for a referenced invoice and opens that page at the first
    // one. The clone keeps the user's line where it is. If no line asks for it, the additional
    // data page is shown.
    db::ClientDataSet c;
    c.cloneCursor(ds);
    for (c.first(); !c.eof(); c.next()) {
        if (abreNatureza(c.fieldByName("NATUREZA_OPERACAO").asString()) &&
            qrynatureza_operacao_.fieldByName("USA_NOTA_FISCAL_REFERENCIADA").asString() == QLatin1String("2")) {
            janela_.selecionaAba(Tfrmmov_nota_fiscal_compra::Aba::Referenciada);
            if (auto* grade = janela_.pagina(Tfrmmov_nota_fiscal_compra::Aba::Referenciada)->findChild<QTableView*>()) {
                grade->setFocus();
            }
            return;
        }
    }
    dadosAdicionais();
}

// The invoice's "Gravar" in its checking form: false when a check kept the header unposted.
bool verificaCabecalho(Tfrmmov_nota_fiscal_compra& janela) {
    janela.btngravarClick();
    return janela.nota().cdsnota_fiscal_compra.state() == Estado::Browse;
}

// The header has to pass its checks first; if it stays unposted, nothing is deleted. Otherwise the
// focus returns to the product box whether or not the user confirmed.
void ItensNotaCompra::excluir() {
    if (!janela_.emEdicao() || !verificaCabecalho(janela_)) {
        return;
    }
    db::ClientDataSet& ds = item();
    // A line still being inserted is not stored yet, so there is nothing to delete: "Limpar" is
    // what discards it. The order of the tests also keeps the question from being shown for an
    // empty invoice.
    if (ds.state() != Estado::Insert && !ds.isEmpty() &&
        mostra_confirmacao(QStringLiteral("Desejas Realmente Excluir o Produto ") +
                           ds.fieldByName("DESCRICAO_PRODUTO").asString() + QStringLiteral(" da Nota Fiscal ?"))) {
        // Pending changes are dropped first, so the deletion acts on the stored line.
        if (ds.state() != Estado::Browse) {
            ds.cancel();
        }
        ds.deleteRecord();
    }
    focaProduto();
}

// Discards what is pending on the line: a new line disappears and an edited one goes back to its
// stored values. Like excluir, it does nothing when the header does not pass its checks.
void ItensNotaCompra::limpar() {
    if (!janela_.emEdicao() || !verificaCabecalho(janela_)) {
        return;
    }
    if (item().state() != Estado::Browse) {
        item().cancel();
    }
    focaProduto();
}

// ---- dataset events ----

void ItensNotaCompra::liga() {
    // Attaches the line rules to the dataset, the grid and the invoice's save. It must run only
    // once per window: a second run would wrap the handlers again and run each rule twice.
    // liga_itens_nota_compra guards against that.
    db::ClientDataSet& ds = item();
    nf_.MOV_IT_NOTA_FISCAL_COMPRA.setSql(kItensSql);
    // A dataset that is already open still has the columns of its previous query, so it is
    // reopened to bring the joined descriptions, stock and grade data.
    if (ds.active()) {
        ds.close();
        ds.open();
    }
    // Adds a handler without losing the one already there. The earlier one runs first, and if it
    // throws, the new one does not run: that is how a new line refused by the grid never reaches
    // novoRegistro.
    const auto encadeia = [](std::function<void(db::ClientDataSet&)>& evento, std::function<void(db::ClientDataSet&)> f) {
        evento = [anterior = evento, f = std::move(f)](db::ClientDataSet& d) {
            if (anterior) {
                anterior(d);
            }
            f(d);
        };
    };
    // The family's grid refuses a new line outside entry or change.
    encadeia(ds.onNewRecord, [this](db::ClientDataSet& d) { novoRegistro(d); });
    // The grid only shows the lines; they are typed in the panel below it ("Novo"). Entering the
    // grid, Return in its last cell or a deletion adds none, and a line without a product was
    // never typed: the save drops it.
    ui::GradeItens& grade = janela_.grade(Tfrmmov_nota_fiscal_compra::GradeItens);
    grade.novaLinhaAoEntrar = false;
    grade.linhaIntocada = [this] { return item().fieldByName("PRODUTO").asInteger() <= 0; };
    grade.tecla = [this, familia = grade.tecla](int k, Qt::KeyboardModifiers m) {
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && m == Qt::NoModifier) {
            if (item().state() == Estado::Browse && item().recNo() < item().recordCount()) {
                item().next();
            }
            return true;
        }
        return familia && familia(k, m);
    };
    // A line typed, or whose quantity or total changed, moves every line's share.
    auto linhaMudou = std::make_shared<bool>(false);
    encadeia(ds.beforePost, [this, linhaMudou](db::ClientDataSet& d) {
        // Keeps the lines on the header's status, whatever was written when the line was created.
        d.fieldByName("STATUS").setValue(nota().fieldByName("STATUS").value());
        const auto mudou = [&d](const char* c) {
            const db::Field& f = d.fieldByName(c);
            return f.asFloat() != f.oldValue().asDouble();
        };
        *linhaMudou = d.state() == Estado::Insert || mudou("QUANTIDADE") || mudou("TOTAL");
        janela_.bloqueia_registro_nota();
    });
    encadeia(ds.beforeDelete, [this](db::ClientDataSet&) { janela_.bloqueia_registro_nota(); });
    // The header's amounts are spread again over the lines at the next save.
    const auto rateiaDeNovo = [this] {
        // The header must be in edition to take the marks. If it is already being inserted or
        // edited it is left in that state, so its pending values are kept.
        db::ClientDataSet& n = nota();
        if (n.state() == Estado::Browse) {
            n.edit();
        }
        for (const char* c : {"RATEAR_VALOR_DESCONTO", "RATEAR_VALOR_FRETE", "RATEAR_VALOR_DESPESA", "RATEAR_VALOR_IPI",
                              "RATEAR_VALOR_SUBSTITUICAO"}) {
            n.fieldByName(c).setValue(QStringLiteral("2"));
        }
    };
    encadeia(ds.afterDelete, [rateiaDeNovo](db::ClientDataSet&) { rateiaDeNovo(); });
    // An imported invoice keeps the shares its document gave.
    encadeia(ds.afterPost, [this, rateiaDeNovo, linhaMudou](db::ClientDataSet&) {
        // The document's text is only looked at for being there: converting it whole at each
        // line of a long import costs more than the line.
        const db::Value& xml = nota().fieldByName("ARQUIVO_XML").value();
        // The answer was worked out in beforePost and shared through linhaMudou, since after the
        // post the line is no longer in insertion and its old values are gone. Changing a quantity
        // from 5 to 6 asks for a new spreading; changing only the nature does not. Deletions do
        // not make the exception for imported invoices.
        if (*linhaMudou && xml.textView().empty() && xml.asString().isEmpty()) {
            rateiaDeNovo();
        }
    });
    // Sends typed text to the product rules instead of straight into the field. It runs at each
    // opening, on the field objects present then, and once right away below if the dataset is
    // already open.
    const auto instala = [this](db::ClientDataSet& d) {
        for (auto [campo, acao] : std::initializer_list<std::pair<const char*, void (ItensNotaCompra::*)(const QString&)>>{
                 {"PRODUTO", &ItensNotaCompra::produtoDigitado}, {"CODIGO_BARRA", &ItensNotaCompra::codigoBarraDigitado}}) {
            if (db::Field* f = d.findField(campo)) {
                f->onSetText = [this, acao = acao](db::Field&, const QString& t) { (this->*acao)(t); };
            }
        }
    };
    encadeia(ds.afterOpen, instala);
    if (ds.active()) {
        instala(ds);
    }
    // The digests of the products whose stock the lines move: checked before, written after.
    nf_.antes_aplicar_itens = [this] {
        // Fills the global registros_hash that both callbacks use. Nothing may refill that list
        // between the two, or the digests written would not be those of the products that were
        // checked. An empty list skips both steps.
        lista_hash_itens_compra(item());
        if (!registros_hash.empty()) {
            verifica_hash_registros(dm->Firebird);
        }
    };
    nf_.depois_aplicar_itens = [] {
        if (!registros_hash.empty()) {
            grava_hash_registros(dm->Firebird);
        }
    };
}

// ---- panel ----

// Only digits, the comma and control keys; a point is a comma.
class TeclasNumero : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning false lets the key through, returning true swallows it. One object serves all the
    // numeric fields, so it keeps no state about any of them.
    bool eventFilter(QObject* alvo, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) {
            return false;
        }
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        // Keys that produce no text, such as the arrows, and Ctrl combinations are not characters
        // to be filtered, so they pass.
        if (t.isEmpty() || (k->modifiers() & Qt::ControlModifier)) {
            return false;
        }
        const QChar c = t.at(0);
        if (c == QLatin1Char('.')) {
            if (auto* edit = qobject_cast<QLineEdit*>(alvo)) {
                // insert changes the text directly and sends no key event, so the comma does not
                // come back through this filter. It replaces the selection, if there is one, as
                // typing would.
                edit->insert(QStringLiteral(","));
            }
            return true;
        }
        const ushort u = c.unicode();
        // The control characters listed here arrive as text as well and would otherwise be refused
        // like letters. A minus sign is not in the list, so a negative number cannot be typed.
        if (c.isDigit() || c == QLatin1Char(',') || u == 7 || u == 8 || u == 9 || u == 13 || u == 27) {
            return false;
        }
        QApplication::beep();
        return true;
    }
};

// The box group: shown by Enter in the product box or a box field, hidden on entering the
// other amounts.
class GrupoCaixa : public QObject {
public:
    // Over the application: the window previews Enter before its controls see it.
    GrupoCaixa(QWidget* grupo, QObject* pai) : QObject(pai), grupo_(grupo) { qApp->installEventFilter(this); }
    // These two fill the sets the filter tests. Callers pass only controls that exist: a null
    // pointer in a set would match every event target that is not a widget.
    void mostraCom(QWidget* w) { mostram_.insert(w); }
    void escondeCom(QWidget* w) { escondem_.insert(w); }

protected:
    // Installed on the application, so it sees the events of all windows; the test on the type
    // comes first to keep that cheap. It only watches and returns false throughout, so Enter and
    // the focus change go on to do their usual work.
    bool eventFilter(QObject* alvo, QEvent* e) override {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::FocusIn) {
            return false;
        }
        auto* w = qobject_cast<QWidget*>(alvo);
        if (e->type() == QEvent::KeyPress && mostram_.count(w)) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                grupo_->setVisible(true);
            }
        } else if (e->type() == QEvent::FocusIn && escondem_.count(w)) {
            grupo_->setVisible(false);
        }
        return false;
    }

private:
    QWidget* grupo_;
    // The pointers in the sets are only compared, never followed. A widget should be in one set at
    // most: in both, Enter would show the group and its next focus would hide it.
    std::set<QWidget*> mostram_, escondem_;
};

// The last column: the reviewed picture in place of the text.
class DesenhaConferido : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Draws the normal cell with its text removed, so background and selection stay as in the
    // other columns, and then puts the picture on top. The value is read through EditRole to get
    // the stored code, which is what imagem_item_conferido compares.
    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& i) const override {
        QStyleOptionViewItem o = opcao;
        initStyleOption(&o, i);
        o.text.clear();
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &o, p);
        const QPixmap& img = imagens()[imagem_item_conferido(i.data(Qt::EditRole).toString())];
        p->drawPixmap(opcao.rect.left() + 3, opcao.rect.top() + 1, img);
    }
    // Built at the first paint and then kept, since pixmaps need a running GUI application. The
    // positions are those imagem_item_conferido returns: 0 for checked, 1 for not yet.
    static const std::vector<QPixmap>& imagens() {
        static const std::vector<QPixmap> v = [] {
            std::vector<QPixmap> r;
            for (int n = 0; n < 2; ++n) {
                QPixmap px(14, 14);
                px.fill(Qt::transparent);
                QPainter pt(&px);
                pt.setRenderHint(QPainter::Antialiasing);
                if (n == 0) {  // reviewed: a green tick
                    pt.setPen(QPen(QColor(0, 140, 0), 2.2));
                    pt.drawPolyline(QPolygonF{{2.5, 7.5}, {5.5, 10.5}, {11.5, 3.5}});
                } else {  // not yet: an amber ring
                    pt.setPen(QPen(QColor(200, 140, 0), 1.8));
                    pt.drawEllipse(QRectF(2.5, 2.5, 9, 9));
                }
                r.push_back(px);
            }
            return r;
        }();
        return v;
    }
};

// F4 (lookup) and F3 (registration) in the product box.
class TeclasProduto : public QObject {
public:
    TeclasProduto(ItensNotaCompra* i, QObject* pai) : QObject(pai), i_(i) {}

protected:
    // F4 opens the lookup and F3 the registration. The key is consumed, so neither the edit nor
    // the window acts on it again.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) {
            return false;
        }
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_F4 || k == Qt::Key_F3) {
            ui::Janela::executa([this, k] { k == Qt::Key_F4 ? i_->consultaProduto() : i_->cadastroProduto(); });
            return true;
        }
        return false;
    }

private:
    ItensNotaCompra* i_;
};

// The item buttons are enabled with the invoice's "Gravar".
class SegueGravar : public QObject {
public:
    // The state is copied once here, because the button may already be disabled and an event comes
    // only at the next change.
    SegueGravar(QWidget* gravar, std::vector<QWidget*> botoes, QObject* pai)
        : QObject(pai), gravar_(gravar), botoes_(std::move(botoes)) {
        gravar_->installEventFilter(this);
        segue();
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        // Qt sends this event after the state has changed, also when a parent widget is enabled or
        // disabled, so isEnabled already gives the new value.
        if (e->type() == QEvent::EnabledChange) {
            segue();
        }
        return false;
    }

private:
    void segue() {
        for (QWidget* b : botoes_) {
            b->setEnabled(gravar_->isEnabled());
        }
    }
    QWidget* gravar_;
    std::vector<QWidget*> botoes_;
};

// Connects the panel's controls, which it finds by name, so the panel must have been built before.
// A control that is not found is skipped without a message: a renamed one silently loses its
// behaviour.
void ItensNotaCompra::ligaControles() {
    db::ClientDataSet& ds = item();
    QWidget* pagina = janela_.pagina(Tfrmmov_nota_fiscal_compra::Aba::Itens);
    (void)pagina;
    auto* numero = new TeclasNumero(this);
    for (const char* c : {"QUANTIDADE_CAIXA", "UNIDADES_CAIXA", "PRECO_CAIXA", "QUANTIDADE", "VALOR", "VALOR_DESCONTO",
                          "TOTAL", "MVA_ST", "ALIQUOTA_SUBST_TRIBUTARIA", "BASE_SUBSTITUICAO_TRIBUTARIA",
                          "VALOR_SUBSTITUICAO_TRIBUTARIA", "ALIQUOTA_ICMS", "PERCENTUAL_REDUCAO_BC_ICMS", "BASE_ICMS",
                          "VALOR_ICMS", "ALIQUOTA_IPI", "BASE_IPI", "VALOR_IPI"}) {
        if (QWidget* w = janela_.campo(controle_coluna(c))) {
            w->installEventFilter(numero);
        }
    }
    // Product box, its button and F3/F4.
    for (const QString& nome : {kProduto, kCodigoBarra}) {
        auto* edit = qobject_cast<QLineEdit*>(janela_.campo(nome));
        if (!edit) {
            continue;
        }
        edit->installEventFilter(new TeclasProduto(this, edit));
    }
    if (auto* b = qobject_cast<QToolButton*>(janela_.campo(kBotaoProduto))) {
        connect(b, &QToolButton::clicked, this, [this] { ui::Janela::executa([this] { consultaProduto(); }); });
    }
    // The code fields of the line, read through the field's text handler.
    const auto editavel = [this] { return podeConsultar(); };
    // One row per code field. `coluna` and `nome` are the line's code and description columns;
    // `regra` is the method that checks the code and writes the line.
    struct Codigo {
        const char* coluna;
        const char* nome;
        const char* cadastro;
        const char* consulta;
        const char* tabela;
        bool por_empresa;
        int largura;
        bool descricao;
        void (ItensNotaCompra::*regra)(const QString&);
    };
    for (const Codigo& c : {
             Codigo{"NATUREZA_OPERACAO", "DESCRICAO_NATUREZA_OPERACAO", "frmcad_natureza_operacao",
                    "frmcons_natureza_operacao", "CAD_NATUREZA_OPERACAO", true, 8, false,
                    &ItensNotaCompra::naturezaDigitada},
             Codigo{"TRIBUTO_ICMS", "DESCRICAO_TRIBUTO_ICMS", "frmcad_tributo_icms", "frmcons_tributo_icms",
                    "CAD_TRIBUTO_ICMS", false, 3, true, &ItensNotaCompra::tributoIcms},
             Codigo{"TRIBUTO_IPI", "DESCRICAO_TRIBUTO_IPI", "frmcad_tributo_ipi", "frmcons_tributo_ipi", "CAD_TRIBUTO_IPI",
                    false, 2, true, &ItensNotaCompra::tributoIpi},
             Codigo{"PLANO_CONTAS", "DESCRICAO_PLANO_CONTAS", "frmcad_plano_contas", "frmcons_plano_contas",
                    "CAD_PLANO_CONTAS", true, 15, false, &ItensNotaCompra::planoContas}}) {
        auto* edit = qobject_cast<QLineEdit*>(janela_.campo(controle_coluna(c.coluna)));
        // The button's name is the field's with "sb" for "edt": "edtnatureza_operacao_item" leads
        // to "sbnatureza_operacao_item". Without the edit the row is skipped; without the button
        // the field is still set up.
        auto* botao = qobject_cast<QToolButton*>(
            janela_.campo(QStringLiteral("sb") + controle_coluna(c.coluna).mid(3)));
        if (!edit) {
            continue;
        }
        forms::Catalogo cat;
        cat.tela_cadastro = QString::fromLatin1(c.cadastro);
        cat.tela_consulta = QString::fromLatin1(c.consulta);
        cat.tabela = c.tabela;
        cat.por_empresa = c.por_empresa;
        cat.largura_texto = c.largura;
        cat.pesquisa_descricao = c.descricao;
        cat.pelo_campo = true;
        // A null code becomes empty text, which the rules take as a request to clear. `regra` is
        // copied into the lambda because the loop's row is gone by the time it is called.
        cat.aplica = [this, regra = c.regra](const db::Value& codigo, bool) {
            (this->*regra)(codigo.isNull() ? QString() : codigo.asString());
        };
        new forms::CampoCodigo(&janela_, edit, botao, ds, c.coluna, c.nome, cat, editavel);
    }
    // Buttons.
    for (auto [nome, acao] : std::initializer_list<std::pair<QString, void (ItensNotaCompra::*)()>>{
             {kNovo, &ItensNotaCompra::novo},
             {kGravar, &ItensNotaCompra::gravar},
             {kExcluir, &ItensNotaCompra::excluir},
             {kLimpar, &ItensNotaCompra::limpar}}) {
        if (auto* b = qobject_cast<QPushButton*>(janela_.campo(nome))) {
            // `acao` is copied by an explicit capture, since a structured binding cannot be
            // captured by its plain name in C++17.
            connect(b, &QPushButton::clicked, this, [this, acao = acao] { ui::Janela::executa([this, acao] { (this->*acao)(); }); });
        }
    }
    if (QWidget* gravar = janela_.campo(QStringLiteral("btngravar"))) {
        std::vector<QWidget*> botoes;
        for (const QString& n : {kNovo, kGravar, kExcluir, kLimpar}) {
            if (QWidget* b = janela_.campo(n)) {
                botoes.push_back(b);
            }
        }
        // These buttons have no enabling rule of their own: they take the state of the invoice's
        // "Gravar".
        new SegueGravar(gravar, std::move(botoes), this);
    }
    // Box group.
    if (QWidget* grupo = janela_.campo(kGrupoCaixa)) {
        auto* g = new GrupoCaixa(grupo, this);
        // Enter in these shows the box group. The box fields themselves are included, so that
        // moving through them with Enter keeps the group open.
        for (const QString& n : {kProduto, kCodigoBarra, kQuantidadeCaixa, kUnidadesCaixa, kPrecoCaixa}) {
            if (QWidget* w = janela_.campo(n)) {
                g->mostraCom(w);
            }
        }
        // Focus on one of these means the user has gone past the boxes, so the group closes. An
        // amount added to the panel has to be listed here to close it as well.
        for (const char* c : {"QUANTIDADE", "VALOR", "VALOR_DESCONTO", "TOTAL", "NATUREZA_OPERACAO", "TRIBUTO_ICMS",
                              "TRIBUTO_IPI", "PLANO_CONTAS", "MVA_ST", "ALIQUOTA_SUBST_TRIBUTARIA",
                              "BASE_SUBSTITUICAO_TRIBUTARIA", "VALOR_SUBSTITUICAO_TRIBUTARIA", "ALIQUOTA_ICMS",
                              "BASE_ICMS", "VALOR_ICMS", "ALIQUOTA_IPI", "BASE_IPI", "VALOR_IPI",
                              "PERCENTUAL_REDUCAO_BC_ICMS", "CLASSIFICACAO_FISCAL", "ESTOQUE_DISPONIVEL"}) {
            if (QWidget* w = janela_.campo(controle_coluna(c))) {
                g->escondeCom(w);
            }
        }
    }
    // Grid: whole rows, read only; the reviewed picture.
    if (auto* grade = qobject_cast<QTableView*>(janela_.campo(kGrade))) {
        grade->setSelectionBehavior(QAbstractItemView::SelectRows);
        grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
        if (auto* m = qobject_cast<ui::ModeloGrade*>(grade->model())) {
            const int coluna = m->colunaDoCampo("ITEM_CONFERIDO");
            if (coluna >= 0) {
                // The view does not take ownership of a delegate, so the grid is given as its
                // parent to have it deleted along with it.
                grade->setItemDelegateForColumn(coluna, new DesenhaConferido(grade));
            }
        }
    }
}

// Shapes the panel and the grid to the company's switches. entrada_ must be set first, because
// caixaProduto and the label, column title and box choices below depend on it.
void ItensNotaCompra::apresenta() {
    entrada_ = entradaEmpresa();
    const bool codigo = entrada_ != Entrada::Produto;
    // Each box stands with its label in a frame of its own.
    if (QWidget* w = janela_.campo(kProduto)) {
        // Hiding the parent hides the label with the field. It relies on each field standing alone
        // in a frame, as the panel builds it; two fields in one frame would disappear together.
        w->parentWidget()->setVisible(!codigo);
    }
    if (QWidget* w = janela_.campo(kCodigoBarra)) {
        w->parentWidget()->setVisible(codigo);
    }
    QWidget* painel = janela_.campo(QStringLiteral("pnitens_nota_fiscal"));
    // The label's name is derived from the box's in the same way as when the panel was built. In
    // the plain product case this sets the text to "Produto".
    if (auto* l = painel ? painel->findChild<QLabel*>(QStringLiteral("lbl") + caixaProduto().mid(3)) : nullptr) {
        l->setText(rotuloEntrada(entrada_));
    }
    const bool sped = ligado("GERA_SPED_FISCAL");
    // Fields that matter only for the fiscal bookkeeping. The line's nature, the ICMS rate, base
    // and value and the IPI amounts are not in the list and stay visible without SPED.
    for (const char* c : {"PERCENTUAL_REDUCAO_BC_ICMS", "MVA_ST", "ALIQUOTA_SUBST_TRIBUTARIA",
                          "BASE_SUBSTITUICAO_TRIBUTARIA", "TRIBUTO_ICMS", "DESCRICAO_TRIBUTO_ICMS", "TRIBUTO_IPI",
                          "DESCRICAO_TRIBUTO_IPI", "TRIBUTO_PIS", "ALIQUOTA_PIS", "BASE_PIS", "VALOR_PIS",
                          "TRIBUTO_COFINS", "ALIQUOTA_COFINS", "BASE_COFINS", "VALOR_COFINS", "PLANO_CONTAS",
                          "DESCRICAO_PLANO_CONTAS"}) {
        const QString nome = controle_coluna(c);
        if (QWidget* w = janela_.campo(nome)) {
            w->parentWidget()->setVisible(sped);  // with its label
        }
        if (QWidget* b = janela_.campo(QStringLiteral("sb") + nome.mid(3))) {
            b->setVisible(sped);
        }
    }
    for (const char* n : {"cbmovimenta_estoque", "cbindicador_periodo_apuracao_ipi"}) {
        if (QWidget* w = janela_.campo(QString::fromLatin1(n))) {
            w->parentWidget()->setVisible(sped);
        }
    }
    if (QWidget* w = janela_.campo(controle_coluna("LOTE"))) {
        w->parentWidget()->setVisible(ligado("UTILIZA_LOTE_ITEM_NOTA_COMPRA"));
    }
    // Starts closed at each presentation; Enter in the product box or a box field opens it.
    if (QWidget* g = janela_.campo(kGrupoCaixa)) {
        g->setVisible(false);
    }
    // Grid: the code column, the box columns and the description's width.
    auto* grade = qobject_cast<QTableView*>(janela_.campo(kGrade));
    auto* m = grade ? qobject_cast<ui::ModeloGrade*>(grade->model()) : nullptr;
    if (!m) {
        return;
    }
    std::vector<ui::ColunaGrade> colunas = m->colunas();
    // Works by position: index 1 must stay the product column in declaracao_grade_itens_compra.
    // With LISTA_CODIGO_PRODUTO_COMPRA on, the grid lists the product code even where the user
    // types barcodes.
    if (colunas.size() > 1) {
        const bool produto = !codigo || ligado("LISTA_CODIGO_PRODUTO_COMPRA");
        colunas[1].campo = produto ? "PRODUTO" : "CODIGO_BARRA";
        colunas[1].titulo = produto ? QStringLiteral("Produto") : rotuloEntrada(entrada_);
        m->defineColunas(colunas);
    }
    // The reverse of ligado: only "1" hides the box columns, so an empty or absent setting shows
    // them.
    const bool caixas = empresa("USA_INFO_CAIXA_NOTA_COMPRA") != QLatin1String("1");
    for (const char* c : {"QUANTIDADE_CAIXA", "UNIDADES_CAIXA", "PRECO_CAIXA"}) {
        const int i = m->colunaDoCampo(c);
        if (i >= 0) {
            grade->setColumnHidden(i, !caixas);
        }
    }
    const int descricao = m->colunaDoCampo("DESCRICAO_PRODUTO");
    if (descricao >= 0) {
        const int largura = dm->qryempresa.findField("TAMANHO_DESC_ITEM_NOTA_COMPRA")
                                ? dm->qryempresa.fieldByName("TAMANHO_DESC_ITEM_NOTA_COMPRA").asInteger()
                                : 0;
        // A width set for the company wins. Otherwise the description gets 224 with the box
        // columns shown, or 346 without them, using the room they leave.
        grade->setColumnWidth(descricao, largura > 0 ? largura : (caixas ? 224 : 346));
    }
    const int conferido = m->colunaDoCampo("ITEM_CONFERIDO");
    if (conferido >= 0) {
        // Set again after defineColunas, at the position the column has now.
        grade->setItemDelegateForColumn(conferido, new DesenhaConferido(grade));
        grade->setColumnWidth(conferido, 22);
    }
}

}  // namespace
}  // namespace itens_compra

using namespace itens_compra;

bool verifica_cabecalho_nota_compra(Tfrmmov_nota_fiscal_compra& janela) {
    return itens_compra::verificaCabecalho(janela);
}

// Before the line object exists the answer is worked out from the company's switches, so callers
// get a box name at any moment.
QString caixa_produto_item(const Tfrmmov_nota_fiscal_compra& janela) {
    if (ItensNotaCompra* i = itens(janela)) {
        return i->caixaProduto();
    }
    return entradaEmpresa() == Entrada::Produto ? kProduto : kCodigoBarra;
}

// The number is an index into DesenhaConferido::imagens. Only "2" gives the tick; empty or unknown
// content counts as not yet checked.
int imagem_item_conferido(const QString& item_conferido) {
    return item_conferido == QLatin1String("2") ? 0 : 1;
}

// Replaces whatever the global list held. Each product goes in once, in the order first met, and
// codes of 0 or less are skipped: 10, 10, 0, 12 gives entries for 10 and 12.
void lista_hash_itens_compra(db::ClientDataSet& itens) {
    registros_hash.clear();
    std::set<int> vistos;
    for (const int produto : produtos_itens_alterados(itens)) {
        if (produto > 0 && vistos.insert(produto).second) {
            registros_hash.push_back(registro_hash(QStringLiteral("CAD_PRODUTO"),
                                                   {{QStringLiteral("EMPRESA"), QString::number(empresa_atual)},
                                                    {QStringLiteral("CADASTRO"), QString::number(produto)}}));
        }
    }
}

// Works without a window too: with null it gives just the columns, with no F3 action. The order
// counts, since apresenta rewrites the column at index 1; the other columns it needs are found by
// field name.
forms::DeclaracaoGradeMovimento declaracao_grade_itens_compra(Tfrmmov_nota_fiscal_compra* janela) {
    forms::DeclaracaoGradeMovimento d;
    d.nome = kGrade;
    d.detalhe = 0;
    const auto c = [](const char* campo, const QString& titulo, const QString& formato = {}) {
        return ui::ColunaGrade{campo, titulo, formato, true};
    };
    d.colunas = {c("SEQ", QStringLiteral("Seq.")),
                 c("PRODUTO", QStringLiteral("Produto")),
                 c("DESCRICAO_PRODUTO", QStringLiteral("Descrição do Produto")),
                 c("UNIDADE_PRODUTO", QStringLiteral("UN")),
                 c("QUANTIDADE_CAIXA", QStringLiteral("Cx")),
                 c("UNIDADES_CAIXA", QStringLiteral("Cx Unit."), QStringLiteral(",0.00")),
                 c("PRECO_CAIXA", QStringLiteral("Preço Cx"), QStringLiteral(",0.0000")),
                 c("QUANTIDADE", QStringLiteral("Quantidade"), QStringLiteral(",0.000")),
                 c("VALOR", QStringLiteral("Valor"), QStringLiteral(",0.0000")),
                 c("VALOR_DESCONTO", QStringLiteral("Desconto"), QStringLiteral(",0.00")),
                 c("TOTAL", QStringLiteral("Total"), QStringLiteral(",0.00")),
                 c("ITEM_CONFERIDO", QStringLiteral(" "))};  // untitled: the picture says it
    if (janela) {
        // The line object is looked up when F3 is pressed, not now, because the grid can be
        // declared before liga_itens_nota_compra creates it. Until then the key does nothing.
        const auto f3 = [janela] {
            if (ItensNotaCompra* i = itens(*janela)) {
                i->cadastroProduto();
            }
        };
        for (int i = 0; i < static_cast<int>(d.colunas.size()); ++i) {
            d.registro[i] = f3;
        }
    }
    return d;
}

// Builds the controls only; their behaviour comes later from ligaControles and their visibility
// from apresenta. Both find them by object name, so the names given here are what holds the three
// together.
void monta_painel_itens_compra(Tfrmmov_nota_fiscal_compra& janela, QWidget* pagina) {
    db::ClientDataSet& ds = janela.nota().cdsit_nota_fiscal_compra;
    auto* painel = new QWidget(pagina);
    painel->setObjectName(QStringLiteral("pnitens_nota_fiscal"));
    if (pagina->layout()) {
        pagina->layout()->addWidget(painel);
    } else {
        (new QVBoxLayout(pagina))->addWidget(painel);
    }
    auto* coluna = new QVBoxLayout(painel);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(2);
    ui::Formulario f(painel, ds);
    const auto linha = [&] {
        auto* l = new QHBoxLayout;
        l->setSpacing(4);
        coluna->addLayout(l);
        return l;
    };
    // A field with its label wrapped in one widget, so that hiding the widget hides both.
    const auto campo = [&](QBoxLayout* onde, const char* col, const QString& rotulo, int largura, const QString& formato,
                           bool leitura = false, const QString& nome = {}) {
        auto* caixa = new QWidget(painel);
        auto* v = new QVBoxLayout(caixa);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(1);
        // Keeps the frame from growing beyond its natural width, so the spare room goes to the
        // stretch at the end of the row.
        caixa->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        const QString n = nome.isEmpty() ? controle_coluna(col) : nome;
        const QByteArray nb = n.toLatin1();
        ui::Controle c = ui::edit(nb.constData(), rotulo, col, largura);
        // The first character tells the two kinds of format apart: "#.###.##" is an edit mask and
        // goes to the third slot, ",0.00" is a number format and goes to the first.
        if (formato.startsWith(QLatin1Char('#'))) {  // an edit mask
            c.comFormato(ui::FormatoCampo{{}, {}, formato});
        } else if (!formato.isEmpty()) {
            c.comFormato(ui::FormatoCampo{formato, {}, {}});
        }
        QWidget* w = f.adiciona(c, v);
        if (QLabel* l = f.rotulo(n)) {
            // Gives the label the field's name with "lbl" for "edt", which is how apresenta finds
            // the one it has to retitle.
            l->setObjectName(QStringLiteral("lbl") + n.mid(3));
        }
        if (leitura) {
            // Read only through the binding, and without focus so that Tab passes over it.
            if (ui::LigacaoCampo* lg = ui::ligacaoDe(w)) {
                lg->defineSomenteLeitura(true);
            }
            w->setFocusPolicy(Qt::NoFocus);
        }
        onde->addWidget(caixa);
        return w;
    };
    const auto botao = [&](QBoxLayout* onde, const QString& nome) {
        auto* b = new QToolButton(painel);
        b->setObjectName(nome);
        b->setText(QStringLiteral("..."));
        // Without focus policy a click on the button does not take the focus from the field beside
        // it. The stretch above pushes the button down to the height of the edit, below the label.
        b->setFocusPolicy(Qt::NoFocus);
        auto* v = new QVBoxLayout;
        v->addStretch();
        v->addWidget(b);
        onde->addLayout(v);
        return b;
    };
    const QString dinheiro = QStringLiteral(",0.00");

    // Product, boxes, amounts.
    auto* l1 = linha();
    // Both boxes are created, in frames of their own; apresenta shows one and hides the other.
    campo(l1, "PRODUTO", QStringLiteral("Produto"), 90, {}, false, kProduto);
    campo(l1, "CODIGO_BARRA", QStringLiteral("Código Barra"), 120, {}, false, kCodigoBarra);
    botao(l1, kBotaoProduto);
    auto* grupo = new QGroupBox(QStringLiteral(" Caixa "), painel);
    grupo->setObjectName(kGrupoCaixa);
    auto* lg = new QHBoxLayout(grupo);
    lg->setContentsMargins(4, 2, 4, 2);
    campo(lg, "QUANTIDADE_CAIXA", QStringLiteral("Qtde Caixa"), 60, {});
    campo(lg, "UNIDADES_CAIXA", QStringLiteral("Caixa Unitário"), 70, QStringLiteral(",0.000"));
    campo(lg, "PRECO_CAIXA", QStringLiteral("Preço Caixa"), 80, QStringLiteral(",0.0000"));
    l1->addWidget(grupo);
    campo(l1, "QUANTIDADE", QStringLiteral("Quantidade"), 80, QStringLiteral(",0.000"));
    campo(l1, "VALOR", QStringLiteral("Valor Unitário"), 90, QStringLiteral(",0.0000"));
    campo(l1, "VALOR_DESCONTO", QStringLiteral("Desconto"), 80, dinheiro);
    campo(l1, "TOTAL", QStringLiteral("Total"), 90, dinheiro);
    l1->addStretch();

    // Nature and substitution.
    auto* l2 = linha();
    campo(l2, "NATUREZA_OPERACAO", QStringLiteral("Natureza"), 70, QStringLiteral("#.###.##"));
    botao(l2, QStringLiteral("sbnatureza_operacao_item"));
    campo(l2, "DESCRICAO_NATUREZA_OPERACAO", QStringLiteral("Descrição da Natureza de Operação"), 250, {}, true);
    campo(l2, "MVA_ST", QStringLiteral("M.V.A."), 60, dinheiro);
    campo(l2, "ALIQUOTA_SUBST_TRIBUTARIA", QStringLiteral("Alíquota ST"), 60, dinheiro);
    campo(l2, "BASE_SUBSTITUICAO_TRIBUTARIA", QStringLiteral("Base ST"), 80, dinheiro);
    campo(l2, "VALOR_SUBSTITUICAO_TRIBUTARIA", QStringLiteral("Valor ST"), 80, dinheiro);
    l2->addStretch();

    // ICMS.
    auto* l3 = linha();
    campo(l3, "TRIBUTO_ICMS", QStringLiteral("Tributo ICMS"), 50, {});
    botao(l3, QStringLiteral("sbtributo_icms_item"));
    campo(l3, "DESCRICAO_TRIBUTO_ICMS", QStringLiteral("Descrição da Situação Tributária do ICMS"), 250, {}, true);
    campo(l3, "ALIQUOTA_ICMS", QStringLiteral("Alíquota ICMS"), 60, dinheiro);
    campo(l3, "PERCENTUAL_REDUCAO_BC_ICMS", QStringLiteral("% Red. B.C."), 60, QStringLiteral(",0.00####"));
    campo(l3, "BASE_ICMS", QStringLiteral("Base ICMS"), 80, dinheiro);
    campo(l3, "VALOR_ICMS", QStringLiteral("Valor ICMS"), 80, dinheiro);
    l3->addStretch();

    // IPI.
    auto* l4 = linha();
    campo(l4, "TRIBUTO_IPI", QStringLiteral("Tributo IPI"), 50, {});
    // No "_item" here: TRIBUTO_IPI is not among the columns shared with the header, so its field
    // is "edttributo_ipi" and the button has to match it.
    botao(l4, QStringLiteral("sbtributo_ipi"));
    campo(l4, "DESCRICAO_TRIBUTO_IPI", QStringLiteral("Descrição da Situação Tributária do IPI"), 250, {}, true);
    campo(l4, "ALIQUOTA_IPI", QStringLiteral("Alíquota IPI"), 60, dinheiro);
    campo(l4, "BASE_IPI", QStringLiteral("Base IPI"), 80, dinheiro);
    campo(l4, "VALOR_IPI", QStringLiteral("Valor IPI"), 80, dinheiro);
    {
        // `campo` makes only edits, so this combo gets its frame by hand. The frame is required:
        // apresenta hides the combo's parent, which would otherwise be the whole panel.
        auto* caixa = new QWidget(painel);
        caixa->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        auto* v = new QVBoxLayout(caixa);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(1);
        QWidget* cb = f.adiciona(ui::combo("cbindicador_periodo_apuracao_ipi", QStringLiteral("Apuração IPI"),
                                           "INDICADOR_PERIODO_APURACAO_IPI", 90,
                                           {QString(), QStringLiteral("Mensal"), QStringLiteral("Decendial")}),
                                 v);
        ui::ligacaoDe(cb)->defineSomenteLeitura(true);
        cb->setFocusPolicy(Qt::NoFocus);
        l4->addWidget(caixa);
    }
    l4->addStretch();

    // PIS and COFINS, shown only.
    auto* l5 = linha();
    for (const char* t : {"PIS", "COFINS"}) {
        const QString n = QString::fromLatin1(t);
        for (auto [col, rotulo] : std::initializer_list<std::pair<std::string, QString>>{
                 {std::string("TRIBUTO_") + t, QStringLiteral("Tributo ") + n},
                 {std::string("ALIQUOTA_") + t, QStringLiteral("Alíquota ") + n},
                 {std::string("BASE_") + t, QStringLiteral("Base ") + n},
                 {std::string("VALOR_") + t, QStringLiteral("Valor ") + n}}) {
            // The test asks whether the name starts with "TRIBUTO_": such a column is a short
            // code, 40 wide and without a format, while rates, bases and values get 70 and two
            // decimals.
            QWidget* w = campo(l5, col.c_str(), rotulo, col.rfind("TRIBUTO_", 0) == 0 ? 40 : 70,
                               col.rfind("TRIBUTO_", 0) == 0 ? QString() : dinheiro, true);
            w->setEnabled(false);
        }
    }
    l5->addStretch();

    // NCM, stock flag, additional information.
    auto* l6 = linha();
    campo(l6, "CLASSIFICACAO_FISCAL", QStringLiteral("NCM"), 80, {}, true);
    {
        auto* caixa = new QWidget(painel);
        caixa->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        auto* v = new QVBoxLayout(caixa);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(1);
        // The second list holds what is stored for each text shown: "Sim" stands for "2" and "Não"
        // for "1". Both lists must keep the same order. The frame around it serves apresenta, as
        // with the IPI period.
        QWidget* cb = f.adiciona(ui::combo("cbmovimenta_estoque", QStringLiteral("Mov. Estoque"), "MOVIMENTA_ESTOQUE", 60,
                                           {QStringLiteral("Sim"), QStringLiteral("Não")},
                                           {QStringLiteral("2"), QStringLiteral("1")}),
                                 v);
        ui::ligacaoDe(cb)->defineSomenteLeitura(true);
        cb->setFocusPolicy(Qt::NoFocus);
        l6->addWidget(caixa);
    }
    campo(l6, "INFORMACOES_ADICIONAIS", QStringLiteral("Informações adicionais do item"), 420, {}, true);
    l6->addStretch();

    // Account, lot, description and stock.
    auto* l7 = linha();
    campo(l7, "PLANO_CONTAS", QStringLiteral("Plano Contas"), 110, QStringLiteral("##.##.##.##.###"));
    botao(l7, QStringLiteral("sbplano_contas_item"));
    campo(l7, "DESCRICAO_PLANO_CONTAS", QStringLiteral("Descrição do Plano de Contas"), 200, {}, true);
    campo(l7, "LOTE", QStringLiteral("Lote"), 110, {});
    campo(l7, "DESCRICAO_PRODUTO", QStringLiteral("Descrição do Produto"), 260, {}, true);
    campo(l7, "ESTOQUE_DISPONIVEL", QStringLiteral("Est. Atual"), 80, QStringLiteral(",0.000"), true);
    l7->addStretch();

    // Buttons.
    auto* l8 = linha();
    for (auto [nome, texto] : std::initializer_list<std::pair<QString, QString>>{{kNovo, QStringLiteral("Novo")},
                                                                                  {kGravar, QStringLiteral("Gravar")},
                                                                                  {kExcluir, QStringLiteral("Excluir")},
                                                                                  {kLimpar, QStringLiteral("Limpar")}}) {
        auto* b = new QPushButton(texto, painel);
        // ligaControles connects the clicks by these names, and SegueGravar enables the buttons
        // together with the invoice's "Gravar".
        b->setObjectName(nome);
        if (nome == kNovo) {
            b->setFocusPolicy(Qt::NoFocus);
        }
        l8->addWidget(b);
    }
    l8->addStretch();
}

// May be called more than once: a second call finds the object and returns before any handler is
// added again. The panel and the grid have to exist by the first call, because controls not found
// then are not connected afterwards.
void liga_itens_nota_compra(Tfrmmov_nota_fiscal_compra& janela) {
    if (itens(janela)) {
        return;
    }
    auto* i = new ItensNotaCompra(janela);
    i->liga();
    i->ligaControles();
    monta_menu_itens_xml_compra(janela);
}

void apresentacao_itens_compra(Tfrmmov_nota_fiscal_compra& janela) {
    // Does nothing while the lines are not yet bound, so it may be called early; the presentation
    // then has to be asked for again after liga_itens_nota_compra.
    if (ItensNotaCompra* i = itens(janela)) {
        i->apresenta();
    }
}

}  // namespace zx
