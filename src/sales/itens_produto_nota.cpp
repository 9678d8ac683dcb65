/*
 * Fills an invoice line from a typed product code, barcode or reference, or from a product picked
 * in the search window. Handlers installed on the item dataset's fields look the text up and hand
 * the found row to `coloca`, which checks stock and NCM, writes the line, prices it and sets its
 * tax rates. A reference, or a barcode outside "Grade", that cannot be placed is tried again as a
 * product code. The line's nature must be settled before its price, which depends on it. The two
 * dialogs exchange values with this code through globals set before they open and read after they
 * close.
 */
#include "sales/itens_produto_nota.h"

#include "app/consulta_registro.h"
#include "app/preco_venda.h"
#include "app/registro_telas.h"
#include "app/tributos_item_nota.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/origem_dados.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "sales/campos_item_nota.h"
#include "sales/natureza_item_nota.h"
#include "sales/nota_fiscal_venda.h"
#include "sales/umov_nota_fiscal_venda.h"
#include "sales/unidade_conversao.h"

#include <QDate>
#include <QObject>

#include <initializer_list>
#include <optional>
#include <vector>

namespace zx {
namespace itens_produto {

using Estado = db::ClientDataSet::State;

// The product's columns every source offers under the same names.
const char* const kColunasProduto =
    "PR.DESCRICAO, PR.UNIDADE, PR.CLASSIFICACAO_FISCAL, PR.CFOP_SAIDA, PR.CFOP_ENTRADA, PR.ESPECIFICACAO_TECNICA, "
    "PR.PRECO_PROMOCAO, PR.DATA_INICIAL_PRECO_PROMOCAO, PR.DATA_FINAL_PRECO_PROMOCAO, PR.ALIQUOTA_IMPORTACAO, "
    "PR.ALIQUOTA_IPI, PR.TRIBUTO_ICMS, PR.ALIQUOTA_ICMS, PR.CODIGO_ANP, PR.OBSERVACAO_LANCAMENTO_FISCAL, "
    "OBF.DESCRICAO AS DESCRICAO_OBS_FISCAL, PR.ESTOQUE, PR.ESTOQUE_EMPENHADO, PR.ESTOQUE_MINIMO, PR.CONTROLA_ESTOQUE ";
// An outer join, so a product without a fiscal observation is still found; its
// DESCRICAO_OBS_FISCAL is then null.
const char* const kObservacao =
    "LEFT OUTER JOIN CAD_OBSERVACAO_FISCAL OBF ON OBF.EMPRESA = PR.EMPRESA AND OBF.CADASTRO = PR.OBSERVACAO_LANCAMENTO_FISCAL ";
// The product's own columns and its first barcode.
const char* const kProprias =
    "SELECT PR.CADASTRO, PR.REFERENCIA, PR.PRECO_VENDA, PR.PRECO_CUSTO, "
    "(SELECT FIRST 1 I.CODIGO_BARRA FROM CAD_IT_PRODUTO_CODIGO_BARRA I WHERE I.EMPRESA = PR.EMPRESA AND "
    "I.PRODUTO = PR.CADASTRO) AS CODIGO_BARRA, ";

// `filtro` is pasted into the SQL text, so it must be a fixed condition with a named parameter, as
// the constructor passes; the typed value travels as a parameter. Both EMPRESA and the filter's
// parameter have to be set before opening.
std::string sqlProduto(const char* filtro) {
    return std::string(kProprias) + kColunasProduto + "FROM CAD_PRODUTO PR " + kObservacao + "WHERE PR.EMPRESA = :EMPRESA AND " +
           filtro;
}

// A barcode row with its product: the grade's own reference, size, colour and prices, the
// packaging unit and factor. Found only when its product exists.
std::string sqlCodigoBarra() {
    // A grade price counts when it is above zero: 0 or null on the barcode row with 12.50 on the
    // product gives 12.50. This query has REFERENCIA_GRADE_PRODUTO and REFERENCIA_PRODUTO but no
    // plain REFERENCIA, which is why `coloca` must be told the form that matches the query its row
    // came from.
    return std::string(
               "SELECT PR.CADASTRO, I.CODIGO_BARRA, I.UNIDADE AS UNIDADE_MEDIDA_CONVERSAO, I.UNIDADE_CONVERSAO, "
               "I.REFERENCIA AS REFERENCIA_GRADE_PRODUTO, I.TAMANHO AS TAMANHO_GRADE_PRODUTO, I.COR AS COR_GRADE_PRODUTO, "
               "CASE WHEN I.PRECO_CUSTO > 0 THEN I.PRECO_CUSTO ELSE PR.PRECO_CUSTO END AS PRECO_CUSTO, "
               "CASE WHEN I.PRECO_VENDA > 0 THEN I.PRECO_VENDA ELSE PR.PRECO_VENDA END AS PRECO_VENDA, "
               "PR.REFERENCIA AS REFERENCIA_PRODUTO, ") +
           kColunasProduto +
           "FROM CAD_IT_PRODUTO_CODIGO_BARRA I "
           "LEFT OUTER JOIN CAD_PRODUTO PR ON PR.EMPRESA = I.EMPRESA AND PR.CADASTRO = I.PRODUTO " +
           kObservacao + "WHERE I.EMPRESA = :EMPRESA AND I.CODIGO_BARRA = :CODIGO_BARRA";
}

// How a way fills the line and what its clearing empties besides the common fields.
enum class Forma { Codigo, ConsultaCodigo, ConsultaGrade, Grade, Simples, Serie, Referencia, RetornoBarra, RetornoReferencia };

// The common fields are emptied by `limpa` itself; these lists hold the extra ones. They are
// separate because a way may empty more after one failure than after the other: `Codigo` drops the
// NCM after the NCM gate but leaves it after a stock refusal.
struct Via {
    Forma forma;
    std::vector<const char*> limpa_ncm;     // after the NCM gate
    std::vector<const char*> limpa_recusa;  // after "not found" or a stock refusal
};

// The rows must stand in the same order as the enumerators of `Forma`, because the lookup is by
// position and the `forma` member is not compared. A new form needs its row at the matching place,
// or the index picks another way's lists or runs past the table.
const Via& via(Forma f) {
    static const Via vias[] = {
        {Forma::Codigo, {"CLASSIFICACAO_FISCAL", "CODIGO_ANP", "COMPLEMENTO"}, {"COMPLEMENTO"}},
        {Forma::ConsultaCodigo, {"CLASSIFICACAO_FISCAL", "CODIGO_ANP"}, {"CODIGO_ANP"}},
        {Forma::ConsultaGrade, {"CLASSIFICACAO_FISCAL", "TAMANHO", "COR", "CODIGO_ANP"},
         {"TAMANHO", "COR", "CODIGO_ANP", "CLASSIFICACAO_FISCAL"}},
        {Forma::Grade, {"CLASSIFICACAO_FISCAL", "TAMANHO", "COR", "CODIGO_ANP"}, {"TAMANHO", "COR", "CODIGO_ANP"}},
        {Forma::Simples, {"CLASSIFICACAO_FISCAL", "CODIGO_ANP"}, {}},
        {Forma::Serie, {"CLASSIFICACAO_FISCAL", "CODIGO_ANP"}, {}},
        {Forma::Referencia, {"CLASSIFICACAO_FISCAL", "CODIGO_ANP"}, {"CLASSIFICACAO_FISCAL", "CODIGO_ANP"}},
        {Forma::RetornoBarra, {"CLASSIFICACAO_FISCAL", "CODIGO_ANP"}, {"CLASSIFICACAO_FISCAL", "CODIGO_ANP"}},
        {Forma::RetornoReferencia, {"CLASSIFICACAO_FISCAL"}, {"CLASSIFICACAO_FISCAL", "CODIGO_ANP"}},
    };
    return vias[static_cast<int>(f)];
}

// `SemNcm` is kept apart from `Recusado` because `coloca` has by then shown its message and
// cleared the line. Callers test for `Recusado` alone, so a missing NCM starts neither a second
// clearing nor a retry by product code.
enum class Resultado { Colocado, Recusado, SemNcm };

// The integer of "0" + the typed text, as a product code; nothing when it is none.
std::optional<int> codigoDigitado(const QString& digitado) {
    // The leading zero turns an erased cell into 0, a number that finds no product, instead of a
    // conversion error. "12" becomes "012" and gives 12; "12a", "-5" ("0-5") and a 13-digit
    // barcode too large for an int give nothing.
    bool ok = false;
    const int codigo = (QStringLiteral("0") + digitado).toInt(&ok);
    return ok ? std::optional<int>(codigo) : std::nullopt;
}

// A null date becomes empty text, so a product without a promotion period hands two empty strings
// to the price calculation.
QString dataTexto(const db::Field& f) {
    return f.isNull() ? QString() : f.asDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// The entry handlers and lookups of one window, with the source queries they share.
class EntradaProdutoNota : public QObject {
public:
    // The window becomes the QObject parent and so owns this object. `nf_` has to stay declared
    // before the four queries, since members are built in declaration order and the queries take
    // their transaction from it.
    explicit EntradaProdutoNota(Tfrmmov_nota_fiscal_venda& janela)
        : QObject(&janela),
          janela_(janela),
          nf_(janela.nota()),
          dspproduto_(dm->Firebird, nf_.trconsulta),
          dspcodigo_barra_(dm->Firebird, nf_.trconsulta),
          dspreferencia_(dm->Firebird, nf_.trconsulta),
          dsptributavel_(dm->Firebird, nf_.trconsulta) {
        // `entrada` finds the object by this exact name; the two strings must change together.
        setObjectName(QStringLiteral("entrada_produto_nota"));
        dspproduto_.setSql(sqlProduto("PR.CADASTRO = :CADASTRO"));
        dspreferencia_.setSql(sqlProduto("PR.REFERENCIA = :REFERENCIA"));
        dspcodigo_barra_.setSql(sqlCodigoBarra());
        // Finds a barcode of the single unit (factor 1) for a product sold by package; `embalagem`
        // stores it beside the package's quantity.
        dsptributavel_.setSql(
            "SELECT FIRST 1 CODIGO_BARRA FROM CAD_IT_PRODUTO_CODIGO_BARRA "
            "WHERE EMPRESA = :EMPRESA AND PRODUTO = :PRODUTO AND UNIDADE_CONVERSAO = 1");
    }

    // Chains onto the dataset's `afterOpen` rather than replacing it: the earlier handler is
    // copied and runs first, then the field handlers are installed.
    void liga() {
        db::ClientDataSet& item = nf_.cdsit_nota_venda_produto;
        const auto anterior = item.afterOpen;
        item.afterOpen = [this, anterior](db::ClientDataSet& ds) {
            if (anterior) {
                anterior(ds);
            }
            instalaCampos();
        };
        // A dataset that is already open will not fire `afterOpen` for that opening, so its fields
        // get their handlers here.
        if (item.active()) {
            instalaCampos();
        }
    }

    void produtoDigitado(const QString& t);
    void codigoBarraDigitado(const QString& t);
    void referenciaDigitada(const QString& t);
    void consultaProduto();

private:
    db::ClientDataSet& item() { return nf_.cdsit_nota_venda_produto; }
    db::ClientDataSet& nota() { return nf_.cdsnota_fiscal_venda; }
    QString it(const char* c) { return item().fieldByName(c).asString(); }
    void poe(const char* c, const db::Value& v) { item().fieldByName(c).setValue(v); }
    static QString fonte(db::ClientDataSet& s, const char* c) { return s.fieldByName(c).asString(); }
    static double numero(db::ClientDataSet& s, const char* c) { return s.fieldByName(c).asFloat(); }

    // Routes typed text to the entry methods, which then write the fields themselves. Columns the
    // dataset lacks are passed over, so a narrower item query still opens.
    void instalaCampos() {
        db::ClientDataSet& ds = item();
        const auto instala = [&](const char* campo, void (EntradaProdutoNota::*acao)(const QString&)) {
            if (db::Field* f = ds.findField(campo)) {
                f->onSetText = [this, acao](db::Field&, const QString& t) { (this->*acao)(t); };
            }
        };
        instala("PRODUTO", &EntradaProdutoNota::produtoDigitado);
        instala("CODIGO_BARRA", &EntradaProdutoNota::codigoBarraDigitado);
        instala("REFERENCIA", &EntradaProdutoNota::referenciaDigitada);
        if (db::Field* f = ds.findField("NATUREZA_OPERACAO")) {
            f->onSetText = [this](db::Field&, const QString& t) { natureza_item_digitada(janela_, t); };
        }
        // An NCM stays only when registered and active.
        if (db::Field* f = ds.findField("CLASSIFICACAO_FISCAL")) {
            f->onSetText = [this](db::Field&, const QString& t) { nf_.aceita_ncm_item(t); };
        }
    }

    // Makes the line writable and can be repeated freely: a line already being inserted or edited
    // is left as it is. From browse, an empty dataset gets a new line and a filled one has its
    // current line edited.
    void edita() {
        db::ClientDataSet& ds = item();
        if (ds.state() == Estado::Browse) {
            ds.isEmpty() ? ds.append() : ds.edit();
        }
    }

    // Leaves the row in `qryproduto_` for `coloca`. Success means a code above zero, so a typed 0,
    // or the 0 made from an erased cell, counts as not found.
    bool abreProduto(int codigo) {
        dspproduto_.param("EMPRESA") = empresa_atual;
        dspproduto_.param("CADASTRO") = codigo;
        dspproduto_.abre(qryproduto_);
        return qryproduto_.fieldByName("CADASTRO").asInteger() > 0;
    }
    // The key must already have the form the barcodes are searched in, since the comparison is
    // exact: callers pad it, turn it to upper case or leave it alone according to the barcode
    // type. A barcode row whose product is gone has a null CADASTRO and counts as not found.
    bool abreCodigoBarra(const QString& chave) {
        dspcodigo_barra_.param("EMPRESA") = empresa_atual;
        dspcodigo_barra_.param("CODIGO_BARRA") = chave;
        dspcodigo_barra_.abre(qryproduto_codigo_barra_);
        return qryproduto_codigo_barra_.fieldByName("CADASTRO").asInteger() > 0;
    }

    Resultado coloca(db::ClientDataSet& s, Forma forma, const QString& chave);
    void simples(const QString& chave);
    void embalagem(db::ClientDataSet& s);
    void cfopDoProduto(db::ClientDataSet& s);
    void preco(db::ClientDataSet& s);
    void observacaoFiscal(db::ClientDataSet& s);
    void limpa(const std::vector<const char*>& extras);
    void retornoCodigo(const QString& digitado, Forma forma);
    void recalculaImpostos();

    Tfrmmov_nota_fiscal_venda& janela_;
    NotaFiscalVenda& nf_;
    // These queries and their datasets belong to this object, apart from `nf_.qryproduto`, which
    // the tax calculation uses. `coloca` reads its source row from them by reference until it
    // ends, so they must not be reopened during a placement.
    ConsultaRegistro dspproduto_, dspcodigo_barra_, dspreferencia_, dsptributavel_;
    db::ClientDataSet qryproduto_, qryproduto_codigo_barra_, qryproduto_referencia_, qryproduto_codigo_barra_tributavel_;
};

// Empties the line without deleting it. Quantity and amounts become 0 rather than null, and a
// later placement sees that 0 as "not typed" and can put 1 there.
void EntradaProdutoNota::limpa(const std::vector<const char*>& extras) {
    edita();
    for (const char* c : {"PRODUTO", "CODIGO_BARRA", "DESCRICAO_PRODUTO", "REFERENCIA", "UNIDADE_PRODUTO"}) {
        item().fieldByName(c).clear();
    }
    for (const char* c : {"QUANTIDADE", "VALOR", "PERCENTUAL_DESCONTO", "TOTAL"}) {
        poe(c, 0.0);
    }
    zera_aliquotas_item(item());
    for (const char* c : extras) {
        if (db::Field* f = item().findField(c)) {  // the line may keep no colour
            f->clear();
        }
    }
}

// The header's nature is used when the product has neither CFOP. Otherwise the choice follows
// NOTA_FISCAL_ENTRADA: "2" takes the entry CFOP, other values the exit one. If just the opposite
// one is registered, nothing is written: with exit "5102", no entry CFOP and "2" in the header,
// the line keeps the nature it had.
void EntradaProdutoNota::cfopDoProduto(db::ClientDataSet& s) {
    const QString saida = fonte(s, "CFOP_SAIDA").trimmed();
    const QString entrada = fonte(s, "CFOP_ENTRADA").trimmed();
    if (saida.isEmpty() && entrada.isEmpty()) {
        poe("NATUREZA_OPERACAO", nota().fieldByName("NATUREZA_OPERACAO_01").value());
    } else if (nota().fieldByName("NOTA_FISCAL_ENTRADA").asString() != QLatin1String("2")) {
        if (!saida.isEmpty()) {
            poe("NATUREZA_OPERACAO", saida);
        }
    } else if (!entrada.isEmpty()) {
        poe("NATUREZA_OPERACAO", entrada);
    }
}

// Reads the nature, product, barcode and description back from the line, so these must be written
// first. It also leaves `nf_.qrynatureza_operacao` open, which `coloca` passes on to the total
// calculation.
void EntradaProdutoNota::preco(db::ClientDataSet& s) {
    nf_.dspnatureza_operacao.param("EMPRESA") = empresa_atual;
    nf_.dspnatureza_operacao.param("CADASTRO") = it("NATUREZA_OPERACAO").trimmed();
    nf_.dspnatureza_operacao.abre(nf_.qrynatureza_operacao);
    double valor = 0;
    if (fonte(nf_.qrynatureza_operacao, "USA_PRECO_CUSTO_PRODUTO") == QLatin1String("2")) {
        valor = numero(s, "PRECO_CUSTO");  // a nature that sells at cost
    } else {
        valor = calcula_preco_venda_produto(item().fieldByName("PRODUTO").asInteger(), it("CODIGO_BARRA"),
                                            it("DESCRICAO_PRODUTO"), nota().fieldByName("TABELA_PRECO_VENDA").asInteger(),
                                            numero(s, "PRECO_VENDA"), numero(s, "PRECO_PROMOCAO"),
                                            dataTexto(s.fieldByName("DATA_INICIAL_PRECO_PROMOCAO")),
                                            dataTexto(s.fieldByName("DATA_FINAL_PRECO_PROMOCAO")),
                                            nota().fieldByName("UTILIZAR_PRECO_PROMOCAO").asString());
    }
    poe("VALOR", arredonda_valor(valor, 4));
}

// Adds the product's fiscal observation to the header, which is put into edit mode if needed and
// is not posted here. Starting empty, "A" gives "A", a second "A" changes nothing, and "B" then
// gives "A" and "B" separated by a carriage return. A null or zero observation code leaves the
// header alone.
void EntradaProdutoNota::observacaoFiscal(db::ClientDataSet& s) {
    if (!(s.fieldByName("OBSERVACAO_LANCAMENTO_FISCAL").asInteger() > 0)) {
        return;
    }
    db::ClientDataSet& n = nota();
    if (n.state() == Estado::Browse) {
        n.edit();
    }
    const QString atual = n.fieldByName("OBSERVACAO_EXTRA").asString();
    const QString observacao = fonte(s, "DESCRICAO_OBS_FISCAL");
    if (atual.trimmed().isEmpty()) {
        n.fieldByName("OBSERVACAO_EXTRA").setValue(observacao);
    } else if (atual != observacao) {
        n.fieldByName("OBSERVACAO_EXTRA").setValue(atual + QLatin1Char('\r') + observacao);
    }
}

// The placement of a found source row; the caller applies its way's refusal.
Resultado EntradaProdutoNota::coloca(db::ClientDataSet& s, Forma forma, const QString& chave) {
    edita();
    // Runs before the line receives anything from the product, so a refusal has nothing to undo
    // and the caller decides between clearing and a retry. The quantity passed is the one on the
    // line now, before the default of 1 is applied further down.
    if (!nf_.verifica_estoque_item(fonte(s, "DESCRICAO"), fonte(s, "CONTROLA_ESTOQUE"),
                                   nota().fieldByName("NOTA_FISCAL_ENTRADA").asString(),
                                   item().fieldByName("QUANTIDADE").asFloat(), numero(s, "ESTOQUE_MINIMO"),
                                   numero(s, "ESTOQUE_EMPENHADO"), numero(s, "ESTOQUE"))) {
        return Resultado::Recusado;
    }
    // Does nothing if the line is still being edited; it reopens the line should the stock check
    // have left it in browse.
    edita();
    // The NCM is demanded of companies whose UTILIZA_NFE is "2"; for others a blank one goes onto
    // the line as it is.
    if (dm->qryempresa.fieldByName("UTILIZA_NFE").asString() == QLatin1String("2") &&
        fonte(s, "CLASSIFICACAO_FISCAL").trimmed().isEmpty()) {
        mostra_mensagem(QStringLiteral("O Produto ") + fonte(s, "DESCRICAO") +
                        QStringLiteral("\rNão Possui o Código NCM cadastrado. Verifique..."));
        limpa(via(forma).limpa_ncm);
        return Resultado::SemNcm;
    }
    const bool grade = forma == Forma::Grade || forma == Forma::ConsultaGrade;
    poe("PRODUTO", s.fieldByName("CADASTRO").asInteger());
    // The cases follow the columns the source query offers. Grade rows bring their own reference;
    // `Simples` and `Serie` store the key that was searched, so a padded or upper-cased barcode is
    // what stays on the line.
    switch (forma) {
        case Forma::Grade:
        case Forma::ConsultaGrade:
            poe("CODIGO_BARRA", s.fieldByName("CODIGO_BARRA").value());
            poe("REFERENCIA", s.fieldByName("REFERENCIA_GRADE_PRODUTO").value());
            break;
        case Forma::Simples:
        case Forma::Serie:
            poe("CODIGO_BARRA", chave);
            poe("REFERENCIA", s.fieldByName("REFERENCIA_PRODUTO").value());
            break;
        case Forma::Referencia:
            poe("CODIGO_BARRA", s.fieldByName("CODIGO_BARRA").value());
            poe("REFERENCIA", chave);
            break;
        // Reached by the two product code forms and the two retry forms. They read the product
        // query, the one with a plain REFERENCIA column; a barcode row must not come here.
        default:
            poe("CODIGO_BARRA", s.fieldByName("CODIGO_BARRA").value());
            poe("REFERENCIA", s.fieldByName("REFERENCIA").value());
            break;
    }
    poe("DESCRICAO_PRODUTO", s.fieldByName("DESCRICAO").value());
    poe("UNIDADE_PRODUTO", s.fieldByName("UNIDADE").value());
    poe("CLASSIFICACAO_FISCAL", s.fieldByName("CLASSIFICACAO_FISCAL").value());
    if (grade) {
        poe("TAMANHO", s.fieldByName("TAMANHO_GRADE_PRODUTO").value());
        // The line may have no COR column, hence the lookup that can return null.
        if (db::Field* cor = item().findField("COR")) {
            cor->setValue(s.fieldByName("COR_GRADE_PRODUTO").value());
        }
    }
    if (forma == Forma::Simples) {
        // The price follows the CFOP the line has now; the packaging decides quantity and CFOP.
        preco(s);
        // Must follow `preco`, because the packaging dialog is given the price already on the
        // line.
        embalagem(s);
    } else {
        cfopDoProduto(s);
        // A quantity typed before the product is respected: 3 stays 3, while 0 or null becomes 1.
        if (!(item().fieldByName("QUANTIDADE").asFloat() > 0)) {
            poe("QUANTIDADE", 1.0);
        }
        preco(s);
    }
    // A product without a technical specification leaves the line's COMPLEMENTO untouched instead
    // of blanking it.
    if (dm->qryempresa.fieldByName("USA_INFO_COMPLEMENTAR_PRODUTOS").asString() == QLatin1String("2") &&
        !fonte(s, "ESPECIFICACAO_TECNICA").trimmed().isEmpty()) {
        poe("COMPLEMENTO", s.fieldByName("ESPECIFICACAO_TECNICA").value());
    }
    // The last member, the customer lookup, is left empty here; `recalculaImpostos` fills it for
    // the full tax calculation. The total comes after the branches above because they settle
    // quantity and price.
    const FontesItemNota f{item(), nota(), nf_.qryproduto, nf_.qrynatureza_operacao, dm->qryempresa, {}};
    calcula_total_item_produto(f, OrigemItemNota::JanelaNota);
    aplica_aliquotas_item(item(), nota(), aliquotas_produto_item(s), janela_.ano_nota_referenciada());
    poe("CODIGO_ANP", s.fieldByName("CODIGO_ANP").value());
    observacaoFiscal(s);
    return Resultado::Colocado;
}

// A packaging barcode asks how many packages; a unit barcode is one unit unless typed.
void EntradaProdutoNota::embalagem(db::ClientDataSet& s) {
    // A factor of 0, null or 1 means a single unit: no dialog, no conversion fields, and the line
    // keeps its nature. A factor of 12 goes on to the dialog.
    const double fator = numero(s, "UNIDADE_CONVERSAO");
    if (!(fator > 0) || fator == 1) {
        if (!(item().fieldByName("QUANTIDADE").asFloat() > 0)) {
            poe("QUANTIDADE", 1.0);
        }
        return;
    }
    valor_servico = item().fieldByName("VALOR").asFloat();
    unidade_medida_produto = it("UNIDADE_PRODUTO");
    unidade_medida_conversao = fonte(s, "UNIDADE_MEDIDA_CONVERSAO");
    fator_conversao_unidade = fator;
    // Reset before the dialog opens, so closing it without confirming cannot be mistaken for an
    // earlier confirmation.
    confirmado = false;
    {
        // The inner block destroys the dialog before its results are used.
        Tfrmmov_calcula_unidade_conversao_produto dialogo(&janela_);
        dialogo.exec();
    }
    titulo_tela_atual = janela_.windowTitle();
    // Without confirmation the quantity, conversion fields and nature stay as they were. The
    // product and price remain, and `coloca` carries on with its totals and rates.
    if (!confirmado) {
        return;
    }
    edita();
    dsptributavel_.param("EMPRESA") = empresa_atual;
    dsptributavel_.param("PRODUTO") = s.fieldByName("CADASTRO").asInteger();
    dsptributavel_.abre(qryproduto_codigo_barra_tributavel_);
    const QString unidade = fonte(qryproduto_codigo_barra_tributavel_, "CODIGO_BARRA");
    // A product with no unit barcode stores null here, not an empty string.
    poe("CODIGO_BARRA_TRIBUTAVEL", unidade.isEmpty() ? db::Value() : db::Value(unidade));
    poe("QUANTIDADE", arredonda_valor(quantidade_item, 4));
    // Taken from the global and not from `fator`, so a factor changed while the dialog was open is
    // the one stored.
    poe("CONVERSAO", arredonda_valor(fator_conversao_unidade, 4));
    // The names cross over between source and line: the line's UNIDADE_CONVERSAO holds the unit's
    // name, while the source's column of that name is the numeric factor, stored above in
    // CONVERSAO.
    poe("UNIDADE_CONVERSAO", s.fieldByName("UNIDADE_MEDIDA_CONVERSAO").value());
    cfopDoProduto(s);
}

// The typed text tried as a product code; anything that fails clears the line silently.
void EntradaProdutoNota::retornoCodigo(const QString& digitado, Forma forma) {
    // `forma` decides which extra fields a failure empties, so the barcode and reference ways can
    // differ. No number, no such product, a stock refusal and an exception all end in the same
    // clearing; a missing NCM returns early because `coloca` has already cleared the line.
    const Via& v = via(forma);
    try {
        const std::optional<int> codigo = codigoDigitado(digitado);
        if (codigo && abreProduto(*codigo) && coloca(qryproduto_, forma, digitado) != Resultado::Recusado) {
            return;
        }
        limpa(v.limpa_recusa);
    } catch (const std::exception&) {
        limpa(v.limpa_recusa);
    }
}

// Reopens product and nature by what the line holds now, because the placement or clearing just
// before may have changed both. It therefore has to run last.
void EntradaProdutoNota::recalculaImpostos() {
    nf_.dspproduto.param("EMPRESA") = empresa_atual;
    nf_.dspproduto.param("CADASTRO") = item().fieldByName("PRODUTO").asInteger();
    nf_.dspproduto.abre(nf_.qryproduto);
    nf_.dspnatureza_operacao.param("EMPRESA") = empresa_atual;
    nf_.dspnatureza_operacao.param("CADASTRO") = it("NATUREZA_OPERACAO").trimmed();
    nf_.dspnatureza_operacao.abre(nf_.qrynatureza_operacao);
    const FontesItemNota f{item(), nota(), nf_.qryproduto, nf_.qrynatureza_operacao, dm->qryempresa,
                           [this]() -> db::ClientDataSet& {
                               // The customer is read when the calculation calls this function, so
                               // a calculation that does not need the customer costs no query.
                               nf_.dspcliente.param("CADASTRO") = nota().fieldByName("CLIENTE").asInteger();
                               nf_.dspcliente.abre(nf_.qrycliente);
                               return nf_.qrycliente;
                           }};
    calcula_impostos_item_nota(f);
}

void EntradaProdutoNota::produtoDigitado(const QString& t) {
    // Tested before `edita`, so text that is not a number does not even put the line into edit
    // mode. An erased cell passes as 0, finds no product and clears the line.
    const std::optional<int> codigo = codigoDigitado(t);
    if (!codigo) {
        // As any number cell: the line keeps what it had.
        mostra_mensagem(QStringLiteral("'") + t + QStringLiteral("' não é um número válido. Verifique..."));
        return;
    }
    edita();
    if (!abreProduto(*codigo) || coloca(qryproduto_, Forma::Codigo, t) == Resultado::Recusado) {
        limpa(via(Forma::Codigo).limpa_recusa);
    }
    recalculaImpostos();
}

// The company's barcode type decides how the key is formed and whether a failure is retried as a
// product code.
void EntradaProdutoNota::codigoBarraDigitado(const QString& t) {
    const QString tipo = dm->qryempresa.fieldByName("TIPO_CODIGO_BARRAS").asString();
    if (tipo == QLatin1String("Simples")) {
        edita();
        const QString chave = completa_zeros_esquerda(t, 13);
        const bool achou = abreCodigoBarra(chave);
        // Emptied before the placement because `embalagem` fills it just for a confirmed package;
        // otherwise the previous product's unit barcode would stay on the line.
        poe("CODIGO_BARRA_TRIBUTAVEL", db::Value());
        if (!achou || coloca(qryproduto_codigo_barra_, Forma::Simples, chave) == Resultado::Recusado) {
            // The text goes on as typed, not padded. "15" is first searched as "0000000000015"
            // and, if that cannot be placed, as product 15.
            retornoCodigo(t, Forma::RetornoBarra);
        }
        // The taxes of a line entered this way are worked out when it is posted.
        return;
    }
    if (tipo == QLatin1String("Grade")) {
        edita();
        // A grade barcode identifies size and colour, which a product code cannot supply, so here
        // a failure clears the line with no retry.
        if (!abreCodigoBarra(t) || coloca(qryproduto_codigo_barra_, Forma::Grade, t) == Resultado::Recusado) {
            limpa(via(Forma::Grade).limpa_recusa);
        }
        recalculaImpostos();
        return;
    }
    // This literal has non-ASCII letters, which QLatin1String would misread from UTF-8 source;
    // hence QStringLiteral here and in no other branch.
    if (tipo == QStringLiteral("Nº Série")) {
        edita();
        const QString chave = t.toUpper();
        if (!abreCodigoBarra(chave) || coloca(qryproduto_codigo_barra_, Forma::Serie, chave) == Resultado::Recusado) {
            retornoCodigo(t, Forma::RetornoBarra);
        }
        recalculaImpostos();
    }
    // Without barcodes the entry column shows the product code: nothing typed here is kept.
}

void EntradaProdutoNota::referenciaDigitada(const QString& t) {
    edita();
    const QString referencia = t.toUpper();
    // An erased cell asks for nothing: it would find a product whose reference was stored blank.
    if (referencia.trimmed().isEmpty()) {
        retornoCodigo(t, Forma::RetornoReferencia);
        return;
    }
    dspreferencia_.param("EMPRESA") = empresa_atual;
    dspreferencia_.param("REFERENCIA") = referencia;
    dspreferencia_.abre(qryproduto_referencia_);
    // The reference takes precedence over the code: typing "15" places the product whose reference
    // is "15", and product 15 is tried when that one is not found or is refused.
    if (!(qryproduto_referencia_.fieldByName("CADASTRO").asInteger() > 0) ||
        coloca(qryproduto_referencia_, Forma::Referencia, referencia) == Resultado::Recusado) {
        retornoCodigo(t, Forma::RetornoReferencia);
    }
}

void EntradaProdutoNota::consultaProduto() {
    if (!janela_.emEdicao() || !item().active()) {
        return;
    }
    // The search opens on the current line's description, or on empty text when there is no line
    // yet. The same global brings the barcode back for grades.
    texto_retorno = item().isEmpty() && item().state() == Estado::Browse ? QString() : it("DESCRICAO_PRODUTO");
    // Zeroed so that a search closed without a choice can be told apart; the test after it then
    // leaves the line untouched.
    codigo_retorno = 0;
    filtro_relatorio = QStringLiteral("Produto");
    origem_dados = QStringLiteral("Servidor");
    abreTela(QStringLiteral("frmcons_produto"), &janela_);
    filtro_relatorio.clear();
    titulo_tela_atual = janela_.windowTitle();
    if (codigo_retorno == 0) {
        return;
    }
    edita();
    if (dm->qryempresa.fieldByName("TIPO_CODIGO_BARRAS").asString() == QLatin1String("Grade")) {
        // Copied at once, since the global is shared with other windows and the key is needed
        // through the whole placement.
        const QString chave = texto_retorno;
        if (!abreCodigoBarra(chave) ||
            coloca(qryproduto_codigo_barra_, Forma::ConsultaGrade, chave) == Resultado::Recusado) {
            limpa(via(Forma::ConsultaGrade).limpa_recusa);
        }
    } else if (!abreProduto(codigo_retorno) ||
               coloca(qryproduto_, Forma::ConsultaCodigo, QString::number(codigo_retorno)) == Resultado::Recusado) {
        limpa(via(Forma::ConsultaCodigo).limpa_recusa);
    }
    recalculaImpostos();
}

// Returns null until the entry has been connected. The class declares no Q_OBJECT, so the search
// goes by name and the cast relies on no other direct child of the window using that name.
EntradaProdutoNota* entrada(Tfrmmov_nota_fiscal_venda& janela) {
    return static_cast<EntradaProdutoNota*>(janela.findChild<QObject*>(QStringLiteral("entrada_produto_nota"),
                                                                       Qt::FindDirectChildrenOnly));
}

}  // namespace itens_produto

void liga_entrada_produto_nota(Tfrmmov_nota_fiscal_venda& janela) {
    using namespace itens_produto;
    // A second call for the same window does nothing, which keeps the `afterOpen` chain from
    // growing. The new object needs no delete here: the window is its parent.
    if (!entrada(janela)) {
        (new EntradaProdutoNota(janela))->liga();
    }
}

void consulta_produto_item(Tfrmmov_nota_fiscal_venda& janela) {
    using namespace itens_produto;
    // Before `liga_entrada_produto_nota` has run for the window, the request is ignored.
    if (EntradaProdutoNota* e = entrada(janela)) {
        e->consultaProduto();
    }
}

}  // namespace zx
