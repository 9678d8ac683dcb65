/*
 * Prints a stored purchase order, writes it as a PDF, or mails it to the supplier. The three entry
 * points each build a fresh Pedido, which loads the header first and then the items, and Montagem
 * turns that into a report whose header values are fixed text while the item rows are read from
 * the items data set. Print time hooks fill in the company, user and column choices that the build
 * leaves open. Printing picks the layout by company settings, while the PDF and the mail use the
 * portrait one. The order row is written in one place, after a mail has gone out and when a
 * company setting asks for it. Globals such as numero_documento, destino_impressao and
 * contador_linhas_impressao carry the choices between this code and the print dialog.
 */
#include "purchasing/impressao_pedido_compra.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/arquivo_ini.h"
#include "common/conexao_banco.h"
#include "common/configuracao_inicial.h"
#include "common/envio_email.h"
#include "common/historico.h"
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "common/pasta_temporaria_servidor.h"
#include "common/rotinas_texto.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "forms/aciona_impressao_dos.h"
#include "forms/relatorio.h"
#include "forms/trava_registro.h"
#include "forms/udestino.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/report/error.h"
#include "platform/report/number_format.h"
#include "platform/report/pdf_output.h"
#include "platform/report/row_source.h"

#include <QCheckBox>
#include <QDir>
#include <QRadioButton>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

namespace zx::pedido_compra {

using report::Align;
using report::Band;
using report::BandKind;
using report::Context;
using report::Element;
using report::Font;

// Named rather than anonymous: the library's sources share unity batches with other order units.
namespace impressao {

// Shown as a message when printing or mailing, and thrown as the error text by
// grava_pdf_pedido_compra, which shows nothing itself.
const QString kInexistente =
    QStringLiteral("Nº do Pedido de Compra não Informado ou Inexistente. Verifique...");
// Both status words are compared exactly with the text stored in STATUS, accents and capitals
// included, so a change of spelling here would let a cancelled order through or title a quotation
// as an order.
const QString kCancelado = QStringLiteral("Cancelado");
const QString kOrcamento = QStringLiteral("Orçamento");

// The header with the supplier's documents and e-mail and the carrier's block; only the order's
// own columns are ever written.
constexpr const char* kCabecalhoSql =
    R"sql(SELECT P.EMPRESA, P.NUMERO, P.FORNECEDOR, P.NOME_FORNECEDOR, P.ENDERECO_FORNECEDOR,
    P.BAIRRO_FORNECEDOR, P.CIDADE_FORNECEDOR, P.FONE_01_FORNECEDOR, P.FAX_FORNECEDOR, P.EMISSAO, P.NOME_CONTATO,
    P.BASE_ICMS, P.VALOR_ICMS, P.BASE_IPI, P.VALOR_IPI, P.VALOR_DESCONTO, P.VALOR_DESPESA, P.VALOR_FRETE,
    P.PESO_BRUTO, P.PESO_LIQUIDO, P.VOLUME, P.CUBAGEM, P.TOTAL_PRODUTO, P.TOTAL_PEDIDO, P.FORMA_PAGAMENTO,
    P.STATUS, P.OBSERVACAO, P.PREVISAO_ENTREGA, P.TRANSPORTADORA,
    F.CNPJ_CPF CNPJ_CPF_FORNECEDOR, F.IE_RG IE_RG_FORNECEDOR, F.EMAIL EMAIL_FORNECEDOR,
    TR.NOME NOME_TRANSPORTADORA, TR.ENDERECO ENDERECO_TRANSPORTADORA, TR.BAIRRO BAIRRO_TRANSPORTADORA,
    TR.CEP || '-' || CI.NOME || '-' || CI.ESTADO CIDADE_TRANSPORTADORA, TR.CNPJ_CPF CNPJ_CPF_TRANSPORTADORA,
    TR.IE_RG IE_RG_TRANSPORTADORA, TR.TRA_CONTATO CONTATO_TRANSPORTADORA, TR.EMAIL EMAIL_TRANSPORTADORA,
    TR.FONE_01 FONE_01_TRANSPORTADORA, TR.FONE_02 FAX_TRASNPORTADORA, TR.FANTASIA NOME_FANTASIA_TRANSPORTADORA
    FROM MOV_PEDIDO_COMPRA P
    LEFT OUTER JOIN CAD_PESSOA F ON (F.CADASTRO = P.FORNECEDOR)
    LEFT OUTER JOIN CAD_PESSOA TR ON (TR.CADASTRO = P.TRANSPORTADORA)
    LEFT OUTER JOIN CAD_CIDADE CI ON (CI.CADASTRO = TR.CIDADE)
    WHERE P.EMPRESA = :EMPRESA AND P.NUMERO = :NUMERO)sql";

// The items with the product's NCM, reference and location, and the supplier's own code of the
// product (the first one registered), read once here instead of once per printed line.
constexpr const char* kItensSql =
    R"sql(SELECT I.EMPRESA, I.NUMERO, I.SEQ, I.PRODUTO, I.CODIGO_BARRA,
    I.DESCRICAO_PRODUTO, I.UNIDADE_PRODUTO, I.QUANTIDADE, I.VALOR, I.TOTAL, I.ALIQUOTA_ICMS, I.BASE_ICMS,
    I.VALOR_ICMS, I.ALIQUOTA_IPI, I.BASE_IPI, I.VALOR_IPI, I.PESO_BRUTO, I.PESO_LIQUIDO, I.VOLUME, I.CUBAGEM,
    I.STATUS, I.ITEM_CANCELADO, I.NUMERO_ORDEM_COMPRA,
    P.CLASSIFICACAO_FISCAL, P.REFERENCIA, L.DESCRICAO LOCALIZACAO_PRODUTO,
    (SELECT FIRST 1 G.CODIGO_BARRA FROM CAD_IT_PRODUTO_GRADE_FORNECEDOR G
      WHERE G.EMPRESA = I.EMPRESA AND G.PRODUTO = I.PRODUTO AND G.FORNECEDOR = :FORNECEDOR) CODIGO_FORNECEDOR
    FROM MOV_IT_PEDIDO_COMPRA I
    LEFT OUTER JOIN CAD_PRODUTO P ON (P.EMPRESA = I.EMPRESA AND P.CADASTRO = I.PRODUTO)
    LEFT OUTER JOIN CAD_LOCALIZACAO_PRODUTO L ON (L.EMPRESA = P.EMPRESA AND L.CADASTRO = P.LOCALIZACAO_PRODUTO)
    WHERE I.EMPRESA = :EMPRESA AND I.NUMERO = :NUMERO
    ORDER BY I.SEQ)sql";

// The stored order, read afresh for every print and mail.
struct Pedido {
    // Each provider is declared before the data set that uses it. Members are destroyed in reverse
    // order, so a data set goes away while its provider still exists.
    db::Provider MOV_PEDIDO_COMPRA{dm->Firebird, "MOV_PEDIDO_COMPRA"};
    db::ClientDataSet cdspedido_compra;
    db::Provider MOV_IT_PEDIDO_COMPRA{dm->Firebird, "MOV_IT_PEDIDO_COMPRA"};
    db::ClientDataSet cdsit_pedido_compra;

    // The data sets are handed the addresses of sibling members, which is why a Pedido is passed
    // around by reference: a copy would point back at the providers of the first one. Error
    // handling and audit history are registered for the header alone, because marca_enviado writes
    // the header and nothing here writes an item.
    Pedido() {
        MOV_PEDIDO_COMPRA.setSql(kCabecalhoSql);
        cdspedido_compra.setProvider(&MOV_PEDIDO_COMPRA);
        MOV_IT_PEDIDO_COMPRA.setSql(kItensSql);
        cdsit_pedido_compra.setProvider(&MOV_IT_PEDIDO_COMPRA);
        cdsit_pedido_compra.setPacketRecords(-1);
        registra_tratamento_erro(cdspedido_compra);
        registra_historico_provider(MOV_PEDIDO_COMPRA);
    }

    // False when no order of the company has that number.
    bool abre(int numero) {
        // Closing first makes the next open run the query with the new parameters instead of
        // keeping the rows of an earlier order.
        cdspedido_compra.close();
        MOV_PEDIDO_COMPRA.param("EMPRESA") = empresa_atual;
        MOV_PEDIDO_COMPRA.param("NUMERO") = numero;
        cdspedido_compra.open();
        // A number of zero or below is refused even if a row with it exists. On this path the
        // items are not opened, so callers must not read them after a false result.
        if (cdspedido_compra.isEmpty() || numero <= 0) {
            return false;
        }
        cdsit_pedido_compra.close();
        MOV_IT_PEDIDO_COMPRA.param("EMPRESA") = empresa_atual;
        MOV_IT_PEDIDO_COMPRA.param("NUMERO") = numero;
        // The supplier comes from the header just opened, so the header has to be read before the
        // items. It selects which supplier's own product code each item line shows.
        MOV_IT_PEDIDO_COMPRA.param("FORNECEDOR") =
            cdspedido_compra.fieldByName("FORNECEDOR").value();
        cdsit_pedido_compra.open();
        return true;
    }

    QString texto(const char* campo) { return cdspedido_compra.fieldByName(campo).asString(); }
    // A null date prints as blank, which keeps an order without a delivery date from showing a
    // made-up one.
    QString data(const char* campo) {
        const db::Field& f = cdspedido_compra.fieldByName(campo);
        return f.isNull() ? QString() : f.asDate().toString(QStringLiteral("dd/MM/yyyy"));
    }
    // Formats an amount of the header with the given mask. It shares its name with the overload
    // below, which takes no arguments and returns the order number.
    QString numero(const char* campo, const char* mascara) {
        return report::formatNumber(cdspedido_compra.fieldByName(campo).asFloat(),
                                    QLatin1String(mascara));
    }
    QString status() { return texto("STATUS"); }
    // The number as stored in the row, so it needs a successful abre() first. File names, mail
    // texts and the record lock use it.
    int numero() { return cdspedido_compra.fieldByName("NUMERO").asInteger(); }
};

// Reads the company row that the program keeps open. A closed query or an unknown field gives
// empty text instead of an error, so a mistyped field name shows up as a blank on paper or as a
// setting that is off. Its address is also passed to assinatura_empresa_email as the field reader,
// so the signature has to stay as it is.
QString empresa(const char* campo) {
    const db::Field* f = dm->qryempresa.active() ? dm->qryempresa.findField(campo) : nullptr;
    return f ? f->asString() : QString();
}

// The same reading rule for the logged-in user's row: closed query or unknown field gives empty
// text.
QString usuario(const char* campo) {
    const db::Field* f =
        dm->qryusuario_sistema.active() ? dm->qryusuario_sistema.findField(campo) : nullptr;
    return f ? f->asString() : QString();
}

// A setting counts as on when its text is exactly "2". Empty text, which is also what a missing
// field yields, counts as off.
bool empresa_sim(const char* campo) {
    return empresa(campo) == QLatin1String("2");
}

// The company's tax regime by name, as the order's notes quote it.
QString regime_tributario_empresa() {
    // The company keeps the regime as text while the regime table has it as a key, so the key is
    // cast to text and the company's value is trimmed: " 3 " finds key 3, but "03" does not.
    // Casting this way round also means that a value which is not a number simply finds no row. No
    // match gives an empty name, and the first note of the summary then ends without one.
    db::Statement st(dm->Firebird, R"sql(SELECT R.DESCRICAO FROM CAD_EMPRESA E
        JOIN CAD_REGIME_TRIBUTARIO R ON (CAST(R.CADASTRO AS VARCHAR(10)) = TRIM(E.REGIME_TRIBUTARIO_NOTA_VENDA))
        WHERE E.CADASTRO = :EMPRESA)sql");
    st.param("EMPRESA") = empresa_atual;
    st.execute();
    return st.next() ? st.field(0).asString().trimmed() : QString();
}

// Retrato and Paisagem carry the same columns at different places. SemPreco stays upright like
// Retrato but has its own columns and leaves out the money totals, the weights and the summary.
enum class Modelo { Retrato, Paisagem, SemPreco };

// Where one printed column stands: its caption, the element names and the design place.
struct Coluna {
    // Decoded as UTF-8 because captions carry accents. The names and masks next to it are read as
    // Latin-1 and so must stay plain ASCII.
    const char* titulo;
    const char* nome;   // elements qrl<nome> (caption) and qr<nome> (value)
    const char* campo;  // the code column's is chosen again at print time
    // Pixels from the left edge of the band. Caption and value share them, so a column cannot
    // drift away from its heading.
    double x, largura;
    Align alinhamento;
    // Number format of the value; empty for text columns.
    const char* mascara;
};

// Portrait: the supplier's code column takes the 114 pixels the description gives up for it.
const std::vector<Coluna> kColunasRetrato = {
    {"Código", "produto", "PRODUTO", 0, 58, Align::Left, ""},
    {"Descrição do Produto", "descricao_produto", "DESCRICAO_PRODUTO", 60, 163, Align::Left, ""},
    {"Localização", "localizacao_produto", "LOCALIZACAO_PRODUTO", 225, 64, Align::Left, ""},
    {"NCM", "classificacao_fiscal", "CLASSIFICACAO_FISCAL", 291, 52, Align::Left, ""},
    {"Cod. Fornecedor", "codigo_fornecedor", "CODIGO_FORNECEDOR", 345, 112, Align::Left, ""},
    {"Qtde", "quantidade", "QUANTIDADE", 459, 52, Align::Right, ",0.000"},
    {"UN", "unidade_produto", "UNIDADE_PRODUTO", 514, 20, Align::Left, ""},
    {"Valor", "valor", "VALOR", 535, 52, Align::Right, ",0.0000"},
    {"% Icms", "aliquota_icms", "ALIQUOTA_ICMS", 595, 30, Align::Right, ",0.00"},
    {"% IPI", "aliquota_ipi", "ALIQUOTA_IPI", 629, 28, Align::Right, ",0.00"},
    {"Total", "total", "TOTAL", 659, 59, Align::Right, ",0.00"},
};

// Holds the same names as the portrait table, since the report start hook looks each of them up in
// whichever layout was built. Two things are relied on in both tables: "total" stays the last
// entry, because the footer aligns the product total with back(), and "quantidade" exists, because
// the quantity sum is placed under it. The columns end at 998 + 49 = 1047, against 659 + 59 = 718
// in portrait.
const std::vector<Coluna> kColunasPaisagem = {
    {"Código", "produto", "PRODUTO", 0, 90, Align::Left, ""},
    {"Descrição do Produto", "descricao_produto", "DESCRICAO_PRODUTO", 92, 378, Align::Left, ""},
    {"Localização", "localizacao_produto", "LOCALIZACAO_PRODUTO", 474, 100, Align::Left, ""},
    {"NCM", "classificacao_fiscal", "CLASSIFICACAO_FISCAL", 576, 70, Align::Left, ""},
    {"Cod. Fornecedor", "codigo_fornecedor", "CODIGO_FORNECEDOR", 648, 112, Align::Left, ""},
    {"Qtde", "quantidade", "QUANTIDADE", 762, 62, Align::Right, ",0.000"},
    {"UN", "unidade_produto", "UNIDADE_PRODUTO", 828, 26, Align::Left, ""},
    {"Valor", "valor", "VALOR", 856, 66, Align::Right, ",0.0000"},
    {"% Icms", "aliquota_icms", "ALIQUOTA_ICMS", 924, 36, Align::Right, ",0.00"},
    {"% IPI", "aliquota_ipi", "ALIQUOTA_IPI", 962, 34, Align::Right, ",0.00"},
    {"Total", "total", "TOTAL", 998, 49, Align::Right, ",0.00"},
};

// The report start hook returns early for this layout, so these places and fields are final: the
// code column prints PRODUTO whatever the bar code settings say. A "quantidade" entry is needed
// here as well for the sum in the footer.
const std::vector<Coluna> kColunasSemPreco = {
    {"Código", "produto", "PRODUTO", 0, 60, Align::Left, ""},
    {"Referência", "referencia", "REFERENCIA", 62, 110, Align::Left, ""},
    {"Descrição do Produto", "descricao_produto", "DESCRICAO_PRODUTO", 174, 340, Align::Left, ""},
    {"Qtde", "quantidade", "QUANTIDADE", 516, 70, Align::Right, ",0.000"},
    {"Nº Ordem Compra", "numero_ordem_compra", "NUMERO_ORDEM_COMPRA", 592, 126, Align::Left, ""},
};

// Without the supplier's code its column is given to the description, and location and NCM
// move right by the same width.
constexpr double kDeslocamentoSemCodigoFornecedor = 114;

const Font kRotulo{QStringLiteral("Arial"), 7.5, true};
const Font kValor{QStringLiteral("Arial"), 7.5};
const Font kItem{QStringLiteral("Arial"), 6.75};

// The layout and what it reads, for one print.
struct Impressao {
    // The report holds a plain pointer to linhas. As relatorio is declared last it is destroyed
    // first, so it never outlives its row source. Returning an Impressao by value is fine for the
    // same pointer, because moving a unique_ptr does not move the object it owns. The rows are
    // built from the Pedido's items, so that Pedido has to live until the output is done.
    Modelo modelo = Modelo::Retrato;
    std::unique_ptr<report::RowSource> linhas;
    std::unique_ptr<report::Report> relatorio;
};

// Builds one report and is then used up. monta_impressao creates it as a temporary that is gone
// before anything prints, so the hooks stored in the report must not capture this object or its
// members by reference; they take copies or read the global company and user rows. A new hook that
// needs order data should copy it into its capture list.
class Montagem {
public:
    // Paper code 83 gives letter and any other value A4. The content width is taken after the
    // margins and the orientation are set, because it depends on both. Nearly all right-hand
    // positions below are computed from it.
    Montagem(Pedido& p, Modelo m, int papel) : p_(p), m_(m) {
        r_ = std::make_unique<report::Report>();
        r_->page = papel == 83 ? report::PageSetup::letter() : report::PageSetup::a4();
        const double margem = report::pxToMm(38);
        r_->page.marginLeftMm = r_->page.marginRightMm = r_->page.marginTopMm =
            r_->page.marginBottomMm = margem;
        if (m == Modelo::Paisagem) {
            r_->page.orientation = report::Orientation::Landscape;
        }
        // An order without items still prints its header, totals and notes.
        r_->printWhenEmpty = true;
        w_ = r_->page.contentWidthPx();
        // Also used as the title of the print job and of the PDF, so it has to be set before
        // either starts. The large heading on the page is a separate text, filled in by the report
        // start hook.
        r_->title = p.texto("STATUS") == kOrcamento ? QStringLiteral("Orçamento")
                                                    : QStringLiteral("Pedido de Compra");
    }

    // Bands are added in page order. titulo() installs a hook that names bands which itens()
    // creates later; that works because the hook runs when printing starts, not while building.
    // The report is moved out at the end, so a second call would find r_ empty.
    std::unique_ptr<report::Report> monta() {
        cabecalhoPagina();
        titulo();
        itens();
        if (m_ != Modelo::SemPreco) {
            resumo();
        }
        return std::move(r_);
    }

private:
    bool paisagem() const { return m_ == Modelo::Paisagem; }
    // Returns a reference to a table that lives as long as the program, so iterators and elements
    // taken from separate calls belong to the same vector.
    const std::vector<Coluna>& colunas() const {
        return m_ == Modelo::Paisagem   ? kColunasPaisagem
               : m_ == Modelo::SemPreco ? kColunasSemPreco
                                        : kColunasRetrato;
    }

    // A bold caption, 13 pixels high. The name is the key by which the hooks find an element in
    // its band, so it must stay unique there.
    static void rotulo(Band& b, const QString& nome, double x, double y, double w,
                       const QString& texto, Align a = Align::Left) {
        b.add(Element::label(nome, {x, y, w, 13}, texto, kRotulo, a));
    }
    // A value fixed as text at build time. Header data is written this way because the report's
    // row source is the items, which do not carry the order's own fields.
    static void valor(Band& b, const QString& nome, double x, double y, double w,
                      const QString& texto, Align a = Align::Left) {
        b.add(Element::label(nome, {x, y, w, 13}, texto, kValor, a));
    }

    // Page header: the company on every page.
    void cabecalhoPagina() {
        Band& b = r_->addBand(BandKind::PageHeader, QStringLiteral("RLBand2"), 86);
        // Left edge of the second column. The boxes to its left are sized back from it: in
        // portrait the address runs from 62 to 352 (62 + 440 - 150) and the "N°:" caption starts
        // at 354 (440 - 86). Moving it shifts both halves together.
        const double c2 = paisagem() ? 620 : 440;
        b.add(Element::label(QStringLiteral("qrlnome_empresa"), {0, 0, c2 + 80, 20},
                             empresa("NOME"), Font{QStringLiteral("Arial"), 12, true, true, true}));
        rotulo(b, QStringLiteral("qrlpagina_titulo"), w_ - 110, 2, 50, QStringLiteral("Página..:"));
        b.add(Element::systemField(QStringLiteral("qrpagina"), {w_ - 58, 2, 58, 13},
                                   report::SystemField::PageNumber, kValor));
        const bool semPreco = m_ == Modelo::SemPreco;
        rotulo(b, QStringLiteral("qrlendereco_titulo"), 0, 24, 60, QStringLiteral("Endereço.:"));
        // Left empty here, as are the city and e-mail values; the hook at the end of this method
        // fills them by name.
        valor(b, QStringLiteral("qrlendereco"), 62, 24, c2 - 150, {});
        rotulo(b, QStringLiteral("qrlnumero_titulo"), c2 - 86, 24, 22, QStringLiteral("N°:"));
        valor(b, QStringLiteral("qrnumero_empresa"), c2 - 62, 24, 58, empresa("NUMERO"));
        rotulo(b, QStringLiteral("qrlcidade_titulo"), 0, 38, 60, QStringLiteral("Cidade...:"));
        valor(b, QStringLiteral("qrlcidade"), 62, 38, c2 - 66, {});
        rotulo(b, QStringLiteral("qrlemail_titulo"), 0, 52, 60, QStringLiteral("E-mail...:"));
        valor(b, QStringLiteral("qrlemail"), 62, 52, c2 - 66, {});
        rotulo(b, QStringLiteral("qrlcnpj_titulo"), 0, 66, 60, QStringLiteral("CNPJ.....:"));
        valor(b, QStringLiteral("qrcnpj_empresa"), 62, 66, c2 - 66, empresa("CNPJ_CPF"));
        rotulo(b, QStringLiteral("qrlbairro_titulo"), c2, 24, 90,
               QStringLiteral("Bairro.........:"));
        valor(b, QStringLiteral("qrbairro_empresa"), c2 + 92, 24, w_ - c2 - 92, empresa("BAIRRO"));
        rotulo(b, QStringLiteral("qrlcep_titulo"), c2, 38, 90, QStringLiteral("CEP............:"));
        valor(b, QStringLiteral("qrcep_empresa"), c2 + 92, 38, w_ - c2 - 92, empresa("CEP"));
        rotulo(b, QStringLiteral("qrlfone_titulo"), c2, 52, 90,
               semPreco ? QStringLiteral("Fone / Fax.....:") : QStringLiteral("Fone...........:"));
        valor(b, QStringLiteral("qrfone_empresa"), c2 + 92, 52, 90, empresa("FONE_01"));
        valor(b, QStringLiteral("qrfax_empresa"), c2 + 184, 52, w_ - c2 - 184, empresa("FAX"));
        rotulo(b, QStringLiteral("qrlie_titulo"), c2, 66, 90, QStringLiteral("Insc. Estadual.:"));
        valor(b, QStringLiteral("qrie_empresa"), c2 + 92, 66, w_ - c2 - 92,
              empresa("INSCRICAO_ESTADUAL"));
        b.add(Element::line(QStringLiteral("qrlinha_cabecalho"), {0, 83}, {w_, 83}));
        // Captures the layout flag by value and reads the company and user rows at print time. The
        // element names must match those added above.
        b.beforePrint = [semPreco](Band& band, Context&) {
            // The address with its complement, and the user's own e-mail before the company's.
            band.element(QStringLiteral("qrlendereco")).text =
                semPreco ? empresa("ENDERECO")
                         : empresa("ENDERECO") + QStringLiteral(" - ") + empresa("COMPLEMENTO");
            band.element(QStringLiteral("qrlcidade")).text =
                empresa("NOME_CIDADE") + QStringLiteral(" - ") + empresa("ESTADO");
            // An address made of blanks counts as missing, so the company's is printed in its
            // place.
            const QString email = usuario("EMAIL");
            band.element(QStringLiteral("qrlemail")).text =
                email.trimmed().isEmpty() ? empresa("EMAIL") : email;
        };
    }

    // Title: the order, its supplier and its carrier, on the first page.
    void titulo() {
        const bool l = paisagem();
        // Landscape puts the city, payment and delivery in a third column: two rows less.
        const double linha = l ? 86 : 114;
        Band& b = r_->addBand(BandKind::Title, QStringLiteral("RLBand3"), linha + 82);
        const Font grande{QStringLiteral("Arial"), 14, true};
        b.add(Element::label(QStringLiteral("qrltitulo"), {0, 0, 150, 24}, {}, grande));
        b.add(Element::label(QStringLiteral("qrnumero"), {152, 0, 250, 24},
                             completa_zeros_esquerda(p_.texto("NUMERO"), 10), grande));
        const double c2 = l ? 390 : 440;  // second column
        const double c3 = 760;            // landscape's third column
        const double v = 84;              // value offset from its caption
        // Adds a caption and its value as qrl<nome> and qr<nome>. The width given is that of the
        // value alone, which begins 84 pixels right of the caption. It captures locals by
        // reference, which is fine because it is called only inside this method and never stored.
        auto par = [&](const char* nome, double x, double y, const QString& legenda,
                       const QString& texto, double largura) {
            rotulo(b, QStringLiteral("qrl") + QLatin1String(nome), x, y, v - 2, legenda);
            valor(b, QStringLiteral("qr") + QLatin1String(nome), x + v, y, largura, texto);
        };
        par("emissao", 0, 28, QStringLiteral("Emissão.....:"), p_.data("EMISSAO"), 120);
        // Written out rather than through par because two values share the row: the code from 84
        // to 132 and the name from 134. In portrait the name is 440 - 84 - 54 = 302 wide and ends
        // at 436, 4 pixels before the second column.
        rotulo(b, QStringLiteral("qrlfornecedor"), 0, 42, v - 2,
               l ? QStringLiteral("Fornecedor.:") : QStringLiteral("Fornecedor..:"));
        valor(b, QStringLiteral("qrfornecedor"), v, 42, 48, p_.texto("FORNECEDOR"));
        valor(b, QStringLiteral("qrnome_fornecedor"), v + 50, 42, c2 - v - 54,
              p_.texto("NOME_FORNECEDOR"));
        par("endereco_fornecedor", 0, 56, QStringLiteral("Endereço....:"),
            p_.texto("ENDERECO_FORNECEDOR"), c2 - v - 4);
        par("cnpj_cpf_fornecedor", 0, 70, QStringLiteral("Cnpj/Cpf....:"),
            p_.texto("CNPJ_CPF_FORNECEDOR"), c2 - v - 4);
        const double lc = l ? c3 : 0;  // where city, payment and delivery stand
        // Landscape moves this row up to 28 in the third column, portrait keeps it as the fifth
        // row on the left at 84. The value width follows: up to the page edge in landscape, up to
        // the second column in portrait.
        par("cidade_fornecedor", lc, l ? 28 : 84, QStringLiteral("Cidade......:"),
            p_.texto("CIDADE_FORNECEDOR"), l ? w_ - c3 - v : c2 - v - 4);
        par("forma_pagamento", lc, l ? 42 : 98,
            l ? QStringLiteral("Forma Pagto:") : QStringLiteral("Forma Pagto.:"),
            p_.texto("FORMA_PAGAMENTO"), l ? w_ - c3 - v : c2 - v - 4);
        par("nome_contato", c2, 28, QStringLiteral("Contato....:"), p_.texto("NOME_CONTATO"),
            l ? c3 - c2 - v - 4 : w_ - c2 - v);
        par("fone_fornecedor", c2, 42, QStringLiteral("Fone / Fax.:"),
            p_.texto("FONE_01_FORNECEDOR") + QStringLiteral(" / ") + p_.texto("FAX_FORNECEDOR"),
            l ? c3 - c2 - v - 4 : w_ - c2 - v);
        par("bairro_fornecedor", c2, 56, QStringLiteral("Bairro.....:"),
            p_.texto("BAIRRO_FORNECEDOR"), l ? c3 - c2 - v - 4 : w_ - c2 - v);
        par("ie_rg_fornecedor", c2, 70, QStringLiteral("IE/RG......:"),
            p_.texto("IE_RG_FORNECEDOR"), l ? c3 - c2 - v - 4 : w_ - c2 - v);
        // Delivery does not use lc. Portrait puts it in the second column on the city's row (84);
        // landscape puts it in the third column under the payment terms (56).
        par("previsao_entrega", l ? c3 : c2, l ? 56 : 84, QStringLiteral("Entrega....:"),
            p_.data("PREVISAO_ENTREGA"), 120);
        b.add(Element::line(QStringLiteral("qrlinha_fornecedor"), {0, linha}, {w_, linha}));

        // The carrier.
        const double t = linha + 4;
        // Carrier captions such as "Transportadora:" get 90 pixels instead of 84, hence a helper
        // of their own beside par.
        const double tv = 90;
        auto tra = [&](const char* nome, double x, double y, const QString& legenda,
                       const QString& texto, double largura) {
            rotulo(b, QStringLiteral("qrl") + QLatin1String(nome), x, y, tv - 2, legenda);
            valor(b, QStringLiteral("qr") + QLatin1String(nome), x + tv, y, largura, texto);
        };
        rotulo(b, QStringLiteral("qrltransportadora"), 0, t, tv - 2,
               QStringLiteral("Transportadora:"));
        valor(b, QStringLiteral("qrtransportadora"), tv, t, 48, p_.texto("TRANSPORTADORA"));
        valor(b, QStringLiteral("qrnome_transportadora"), tv + 50, t, c2 - tv - 54,
              p_.texto("NOME_TRANSPORTADORA"));
        // Width from a second column value to the right edge of the page.
        const double dir = w_ - c2 - tv;
        // The layout without prices leaves the trade name out. In landscape its value must stop
        // before the third column, because the e-mail stands there on the same row: it runs from
        // 480 to 756, with the third column at 760.
        if (m_ != Modelo::SemPreco) {
            tra("nome_fantasia_transportadora", c2, t, QStringLiteral("Fantasia:"),
                p_.texto("NOME_FANTASIA_TRANSPORTADORA"), l ? c3 - c2 - tv - 4 : dir);
        }
        // The query joins postal code, city and state with ||, and in SQL one null part makes the
        // whole result null. A carrier lacking any of the three therefore has no value here at
        // all.
        tra("cidade_transportadora", 0, t + 14, QStringLiteral("Cidade:"),
            p_.texto("CIDADE_TRANSPORTADORA"), c2 - tv - 4);
        tra("endereco_transportadora", c2, t + 14, QStringLiteral("Endereço:"),
            p_.texto("ENDERECO_TRANSPORTADORA"), dir);
        tra("cnpj_cpf_transportadora", 0, t + 28, QStringLiteral("Cnpj/Cpf:"),
            p_.texto("CNPJ_CPF_TRANSPORTADORA"), c2 - tv - 4);
        tra("bairro_transportadora", c2, t + 28, QStringLiteral("Bairro:"),
            p_.texto("BAIRRO_TRANSPORTADORA"), dir);
        tra("contato_transportadora", 0, t + 42, QStringLiteral("Contato:"),
            p_.texto("CONTATO_TRANSPORTADORA"), c2 - tv - 4);
        tra("ie_rg_transportadora", c2, t + 42, QStringLiteral("IE/RG:"),
            p_.texto("IE_RG_TRANSPORTADORA"), dir);
        // Landscape lifts the e-mail to the first row of the third column, while portrait keeps it
        // on the last row at the left. The telephone stays on the last row in both, so the block
        // has the same height either way.
        tra("email_transportadora", l ? c3 : 0, l ? t : t + 56, QStringLiteral("E-mail:"),
            p_.texto("EMAIL_TRANSPORTADORA"), l ? w_ - c3 - tv : c2 - tv - 4);
        tra("fone_01_transportadora", c2, t + 56, QStringLiteral("Telefone:"),
            p_.texto("FONE_01_TRANSPORTADORA"), dir);
        b.add(Element::line(QStringLiteral("qrlinha_transportadora"), {0, t + 74}, {w_, t + 74}));

        // Report start: the title, the code column and the supplier's code column.
        const Modelo m = m_;
        // Taken while building, so the heading keeps the status the order had when it was read.
        const bool orcamento = p_.status() == kOrcamento;
        // Runs when printing starts, after all bands exist. It finds elements by band and name, so
        // renaming a band or a column in itens() has to be repeated here.
        r_->beforePrint = [m, orcamento](Context& c) {
            report::Report& r = c.report();
            r.element(QStringLiteral("RLBand3"), QStringLiteral("qrltitulo")).text =
                orcamento ? QStringLiteral("Orçamento Nº") : QStringLiteral("Pedido Nº");
            // The layout without prices has no location, NCM or supplier code column, so the
            // lookups below would ask for elements that were never added.
            if (m == Modelo::SemPreco) {
                return;
            }
            // Any one of the three settings switches the code column from the product number to
            // the item's bar code.
            const bool codigoBarra = empresa_sim("USA_REFERENCIA_COMPRA_VENDA") ||
                                     empresa("TIPO_CODIGO_BARRAS") == QLatin1String("Simples") ||
                                     empresa("TIPO_CODIGO_BARRAS") == QLatin1String("Grade");
            r.element(QStringLiteral("RLBand9"), QStringLiteral("qrproduto")).field =
                codigoBarra ? QStringLiteral("CODIGO_BARRA") : QStringLiteral("PRODUTO");
            // Places are set from the design each time, so a second pass (a print from the
            // preview) finds them where the first left them.
            const bool codigoFornecedor = empresa_sim("USA_GRADE_FORNECEDOR_PEDIDO");
            // Two tables are enough because the third layout has already returned.
            const std::vector<Coluna>& cols =
                m == Modelo::Paisagem ? kColunasPaisagem : kColunasRetrato;
            for (const Coluna& col : cols) {
                const QString nome = QLatin1String(col.nome);
                Element& titulo =
                    r.element(QStringLiteral("RLBand4"), QStringLiteral("qrl") + nome);
                Element& campo = r.element(QStringLiteral("RLBand9"), QStringLiteral("qr") + nome);
                double x = col.x;
                double largura = col.largura;
                // Caption and value are hidden together, and the freed width is handed out by the
                // two branches below.
                if (nome == QLatin1String("codigo_fornecedor")) {
                    titulo.visible = campo.visible = codigoFornecedor;
                } else if (nome == QLatin1String("descricao_produto") && !codigoFornecedor) {
                    // The description takes over the supplier code's space. Portrait: 163 + 114 =
                    // 277, so it ends at 337, and the location, moved from 225 to 339, follows 2
                    // pixels later. Landscape: 494 makes it end at 586, with the location moved
                    // from 474 to 588, the same gap.
                    largura = m == Modelo::Paisagem ? 494 : 277;
                } else if ((nome == QLatin1String("localizacao_produto") ||
                            nome == QLatin1String("classificacao_fiscal")) &&
                           !codigoFornecedor) {
                    // In portrait NCM goes from 291 to 405 and ends at 457, just before the
                    // quantity at 459. In landscape it goes from 576 to 690 and ends at 760,
                    // before 762. The columns from the quantity on stay in place.
                    x += kDeslocamentoSemCodigoFornecedor;
                }
                titulo.rect.setX(x);
                titulo.rect.setWidth(largura);
                campo.rect.setX(x);
                campo.rect.setWidth(largura);
            }
        };
    }

    // The items, under their column captions on every page, and the order's totals after them.
    void itens() {
        // The key is the same for each row, so the group never breaks. It exists to have the
        // captions repeated as a column header and a footer printed once after the last item.
        report::Group& g = r_->addGroup(QStringLiteral("RLGroup1"), {});
        g.key = [](Context&) { return QVariant(1); };
        Band& cab = r_->addBand(BandKind::GroupColumnHeader, QStringLiteral("RLBand4"), 18, &g);
        Band& det = r_->addBand(BandKind::Detail, QStringLiteral("RLBand9"), 12);
        // One table entry yields both caption and value, with the same place, width and alignment,
        // so headings of numbers are right-aligned over their figures.
        for (const Coluna& c : colunas()) {
            const QString nome = QLatin1String(c.nome);
            cab.add(Element::label(QStringLiteral("qrl") + nome, {c.x, 2, c.largura, 13},
                                   QString::fromUtf8(c.titulo), kRotulo, c.alinhamento));
            det.add(Element::dataField(QStringLiteral("qr") + nome, {c.x, 0, c.largura, 12},
                                       QLatin1String(c.campo), kItem, c.alinhamento,
                                       QLatin1String(c.mascara)));
        }
        cab.add(Element::line(QStringLiteral("qrlinha_colunas"), {0, 16}, {w_, 16}));
        // The footer field picks this sum up by its name, soma_quantidade, so the two must agree.
        r_->addTotal(QStringLiteral("soma_quantidade"), QStringLiteral("QUANTIDADE"));
        if (m_ != Modelo::SemPreco) {
            // Cancelled lines in red, every other in black.
            det.beforePrint = [](Band& b, Context& c) {
                // Anything other than "Não" counts as cancelled, blank text included.
                const bool cancelado =
                    c.text(QStringLiteral("ITEM_CANCELADO")) != QStringLiteral("Não");
                // The same elements are used again for the next row, so black has to be set
                // explicitly; otherwise the lines after a cancelled one would stay red.
                for (Element& e : b.elements) {
                    e.color = cancelado ? 0xFFFF0000 : 0xFF000000;
                }
            };
        }

        // The height given here is provisional. The method sets the real one at its end, once it
        // knows how far the content reached.
        Band& rod = r_->addBand(BandKind::GroupFooter, QStringLiteral("RLBand10"),
                                m_ == Modelo::SemPreco ? 40 : 120, &g);
        rod.add(Element::line(QStringLiteral("qrlinha_soma"), {0, 1}, {w_, 1}));
        // The result is dereferenced without a check, so each of the three column tables must keep
        // an entry named "quantidade".
        const Coluna& qtde = *std::find_if(colunas().begin(), colunas().end(), [](const Coluna& c) {
            return QLatin1String(c.nome) == QLatin1String("quantidade");
        });
        // The box starts 20 pixels to the left and is 20 wider, which leaves room for a larger sum
        // while its right edge stays on the column's: in portrait 439 + 72 = 511, the same as 459
        // + 52.
        rod.add(Element::totalField(
            QStringLiteral("qrsoma_quantidade"), {qtde.x - 20, 3, qtde.largura + 20, 13},
            QStringLiteral("soma_quantidade"), QStringLiteral(",0.000"), kValor));
        double y = 20;
        if (m_ != Modelo::SemPreco) {
            // Relies on the total being the last column. The box grows 30 pixels to the left and
            // keeps the right edge, 629 + 89 = 718 in portrait. The figure is the order's stored
            // product total, not a sum of the printed rows.
            const Coluna& total = colunas().back();
            valor(rod, QStringLiteral("qrtotal_produto"), total.x - 30, 3, total.largura + 30,
                  p_.numero("TOTAL_PRODUTO", ",0.00"), Align::Right);
            const double c2 = paisagem() ? 760 : 450;
            // Left and right lists are printed side by side by one loop, so both need exactly four
            // entries. The second text is the header field to read.
            const char* esquerda[][2] = {{"Base IPI ==>", "BASE_IPI"},
                                         {"Base ICMS ==>", "BASE_ICMS"},
                                         {"Valor IPI ==>", "VALOR_IPI"},
                                         {"Valor ICMS ==>", "VALOR_ICMS"}};
            const char* direita[][2] = {{"Descontos ==>", "VALOR_DESCONTO"},
                                        {"Despesas ==>", "VALOR_DESPESA"},
                                        {"Frete ==>", "VALOR_FRETE"},
                                        {"T.O.T.A.L ==>", "TOTAL_PEDIDO"}};
            for (int i = 0; i < 4; ++i) {
                // The lower-cased field name forms the element names: BASE_IPI gives qrlbase_ipi
                // and qrbase_ipi.
                const QString e = QString::fromLatin1(esquerda[i][1]).toLower();
                rotulo(rod, QStringLiteral("qrl") + e, 0, y + i * 14, 90,
                       QString::fromUtf8(esquerda[i][0]));
                valor(rod, QStringLiteral("qr") + e, 92, y + i * 14, 90,
                      p_.numero(esquerda[i][1], ",0.00"), Align::Right);
                const QString d = QString::fromLatin1(direita[i][1]).toLower();
                rotulo(rod, QStringLiteral("qrl") + d, c2, y + i * 14, 90,
                       QString::fromUtf8(direita[i][0]));
                valor(rod, QStringLiteral("qr") + d, w_ - 110, y + i * 14, 110,
                      p_.numero(direita[i][1], ",0.00"), Align::Right);
            }
            // The four rows start at 20, 34, 48 and 62, the last ending at 75, so the rule falls
            // at 78 and the weights begin at 81.
            y += 58;
            rod.add(Element::line(QStringLiteral("qrlinha_pesos"), {0, y}, {w_, y}));
            y += 3;
            // Each entry has its own mask because the volume is shown with five decimals and the
            // others with three.
            const char* pesos[][3] = {{"Peso Bruto ==>", "PESO_BRUTO", ",0.000"},
                                      {"Peso Liquido ==>", "PESO_LIQUIDO", ",0.000"},
                                      {"Volume ==>", "VOLUME", ",0.00000"},
                                      {"Cubagem ==>", "CUBAGEM", ",0.000"}};
            // Four equal cells across the page. With a content width of 718 a cell is 179.5 wide:
            // 92 up to the value, 83.5 for the value and a gap of 4.
            const double passo = w_ / 4;
            for (int i = 0; i < 4; ++i) {
                const QString n = QString::fromLatin1(pesos[i][1]).toLower();
                rotulo(rod, QStringLiteral("qrl") + n, i * passo, y, 90,
                       QString::fromUtf8(pesos[i][0]));
                valor(rod, QStringLiteral("qr") + n, i * passo + 92, y, passo - 96,
                      p_.numero(pesos[i][1], pesos[i][2]));
            }
            y += 17;
            rod.add(Element::line(QStringLiteral("qrlinha_observacao"), {0, y}, {w_, y}));
            y += 3;
        }
        // Arrives here with y at 101 in the priced layouts and still at 20 in the one without
        // prices, where the notes follow directly under the quantity sum.
        rotulo(rod, QStringLiteral("qrlobservacao"), 0, y, 90, QStringLiteral("Observações ==>"));
        Element obs = Element::memo(QStringLiteral("qrobservacao"), {92, y, w_ - 92, 13},
                                    p_.texto("OBSERVACAO"), kValor);
        rod.add(obs);
        // Replaces the provisional height: 101 + 16 = 117 with prices, 20 + 16 = 36 without.
        rod.height = y + 16;
    }

    // Summary: the supplier's notes and the buyer's signature.
    void resumo() {
        Band& b = r_->addBand(BandKind::Summary, QStringLiteral("RLBand1"), 110);
        const bool l = paisagem();
        rotulo(b, QStringLiteral("qrlimportante"), 0, 6, 70, QStringLiteral("Importante:"));
        // Portrait sets the notes beside the caption from 72 on; landscape sets them below it over
        // the full width. The text is left empty for the hook below.
        b.add(Element::memo(QStringLiteral("qrmimportante"),
                            {l ? 0.0 : 72.0, l ? 22.0 : 6.0, l ? w_ : w_ - 72, 13}, {}, kValor));
        // Centred by taking 140 pixels on each side of the middle, the same box that the name and
        // department use below it.
        Element assinatura = Element::line(QStringLiteral("qrlinha_assinatura"), {w_ / 2 - 140, 72},
                                           {w_ / 2 + 140, 72});
        // The signature line, the user's name and the department carry the same anchor, so that
        // they stay together; an element added to the signature needs it as well.
        assinatura.anchorBottom = true;
        b.add(assinatura);
        for (const auto& [nome, y] :
             {std::pair{"qrlnome_usuario", 76.0}, std::pair{"qrldepartamento", 90.0}}) {
            Element e = Element::label(QLatin1String(nome), {w_ / 2 - 140, y, 280, 13}, {}, kValor,
                                       Align::Center);
            e.anchorBottom = true;
            b.add(e);
        }
        // Reads the company and the user when the band is printed. The tax regime is looked up
        // with its own query at that moment, so this hook needs the database connection to be
        // open.
        b.beforePrint = [](Band& band, Context&) {
            band.element(QStringLiteral("qrlnome_usuario")).text = usuario("NOME");
            band.element(QStringLiteral("qrldepartamento")).text =
                usuario("DESCRICAO_DEPARTAMENTO_EMPRESA");
            band.element(QStringLiteral("qrmimportante")).text =
                QStringList{
                    QStringLiteral("Importante:"),
                    QStringLiteral("1 - A ") + empresa("FANTASIA") +
                        QStringLiteral(" é empresa optante pelo ") + regime_tributario_empresa(),
                    QStringLiteral("2 - É obrigatório constar o número do nosso pedido no corpo da "
                                   "nota fiscal."),
                    QStringLiteral(
                        "3 - O emitente da NF-e deverá, obrigatoriamente, enviar arquivo XML e "
                        "DANFE, imediatamente após o "
                        "recebimento da autorização de uso da NF-e ao seguinte e-mail: ") +
                        empresa("EMAIL_NFE"),
                    QStringLiteral("4 - A Nota Fiscal deverá ser emitida de acordo com dados do "
                                   "fornecedor descritos no pedido de compra."),
                    QStringLiteral("5 - A nota fiscal será imediatamente devolvida se estiver em "
                                   "divergência com o pedido de compra."),
                    QStringLiteral("6 - É de inteira responsabilidade do fornecedor, o preparo de "
                                   "embalagem de embarque, de forma a "
                                   "garantir a integridade do produto durante o transporte, "
                                   "manuseio e estocagem."),
                }
                    .join(QLatin1Char('\n'));
        };
    }

    // Read while building only. No hook touches it, though the report's rows still come from its
    // items.
    Pedido& p_;
    Modelo m_;
    std::unique_ptr<report::Report> r_;
    // Usable width in pixels between the margins, set once in the constructor.
    double w_ = 0;
};

// Joins layout and rows into one object that owns both. The source is set last because it points
// at the row source already stored in the result. The Pedido must have been opened first, since
// its values are copied into the layout here.
Impressao monta_impressao(Pedido& p, Modelo m, int papel) {
    Impressao i;
    i.modelo = m;
    i.linhas = forms::linhas_relatorio(p.cdsit_pedido_compra);
    i.relatorio = Montagem(p, m, papel).monta();
    i.relatorio->source = i.linhas.get();
    return i;
}

// What the mail attaches: the portrait layout, whatever the company prints with.
void escreve_pdf(Pedido& p, const QString& arquivo) {
    Impressao i = monta_impressao(p, Modelo::Retrato, papel_relatorio_tipo);
    // The job gets a plain pointer to the report, so the Impressao above must stay in scope until
    // the PDF is written.
    report::Job job;
    job.reports.push_back(i.relatorio.get());
    report::writePdf(job, arquivo, {i.relatorio->title, QStringLiteral("Zentorix")});
}

// The order, or its message: not stored, or cancelled (refused with `acao`).
ResultadoPedido confere_pedido(Pedido& p, int numero, const QString& acao) {
    // Opens the order as a side effect: on Feito, which here means the caller may go on, header
    // and items are loaded. For a cancelled order the message is put together from the status and
    // the caller's ending, for example "... se encontra Cancelado. Impossível Imprimir o Pedido do
    // Fornecedor".
    if (!p.abre(numero)) {
        mostra_mensagem(kInexistente);
        return ResultadoPedido::Inexistente;
    }
    if (p.status() == kCancelado) {
        mostra_mensagem(QStringLiteral("O Pedido de Compra do Fornecedor se encontra ") +
                        p.status() + QStringLiteral(". ") + acao);
        return ResultadoPedido::Recusado;
    }
    return ResultadoPedido::Feito;
}

// The body of the mail to the supplier: a note naming the order and the carrier, signed with the
// company's address and the buyer's name.
QString corpo_email(Pedido& p, const QString& palavra) {
    // The opening part breaks its lines with a bare carriage return, while the signature part uses
    // carriage return and line feed. `palavra` names the document, quotation or purchase order,
    // and matches the subject of the mail.
    QString s = QStringLiteral("Sr.ª Sr.\rBom dia/tarde!\rSegue, em anexo, ") + palavra +
                QStringLiteral(" n° ") + QString::number(p.numero()) +
                QStringLiteral("\rTransportadora: ") + p.texto("NOME_TRANSPORTADORA") +
                QStringLiteral("\rFAVOR CONFIRMAR RECEBIMENTO DESTE EMAIL, OBRIGADO.\r\rAtt.\r") +
                empresa("NOME") + QStringLiteral("\r");
    const QString quebra = QStringLiteral("\r\n");
    // The signature helper reads the company through the function passed to it, so it sees the
    // same values as the printed header.
    s += assinatura_empresa_email(&empresa, quebra, false, true);
    return s + quebra + usuario("NOME") + quebra + usuario("DESCRICAO_DEPARTAMENTO_EMPRESA") +
           quebra + QStringLiteral("\n");
}

// A quantity as plain number text: no grouping, decimals only when it has them.
QString quantidade_texto(double q) {
    // Six decimals are written and the trailing zeros cut. 2.5 goes "2.500000", "2.5", "2,5". 100
    // goes "100.000000", "100.", "100": once the point is gone the loop stops, which is what keeps
    // the zeros of whole numbers. The comma is put in last because the loop looks for the point. A
    // quantity below half a millionth comes out as "0".
    QString t = QString::number(q, 'f', 6);
    while (t.contains(QLatin1Char('.')) &&
           (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.')))) {
        t.chop(1);
    }
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

// The item list the companies without the PDF get in the body, one line per item.
QString corpo_lista_itens(Pedido& p) {
    // Starts from the first row wherever the cursor was and leaves it at the end. An order without
    // items yields an empty body.
    QString s;
    db::ClientDataSet& i = p.cdsit_pedido_compra;
    for (i.first(); !i.eof(); i.next()) {
        s += i.fieldByName("PRODUTO").asString() + QStringLiteral(" - ") +
             i.fieldByName("REFERENCIA").asString() + QStringLiteral(" - ") +
             i.fieldByName("DESCRICAO_PRODUTO").asString() + QStringLiteral(" - ") +
             quantidade_texto(i.fieldByName("QUANTIDADE").asFloat()) + QStringLiteral(" - ") +
             i.fieldByName("NUMERO_ORDEM_COMPRA").asString() + QStringLiteral("\r");
    }
    return s;
}

// "Enviado" written as a save writes it: checked against other workstations' locks, in one
// transaction with its audit row.
void marca_enviado(Pedido& p) {
    // The lock object lives in its own block, so it is destroyed before the edit and the save
    // below begin. Keep the lock step ahead of the edit, so that the order is checked before its
    // status changes.
    libera_bloqueio_registro();
    {
        forms::TravaRegistro trava(dm->Firebird);
        trava.trava("MOV_PEDIDO_COMPRA",
                    {{"EMPRESA", db::Value(empresa_atual)}, {"NUMERO", db::Value(p.numero())}});
    }
    db::ClientDataSet& c = p.cdspedido_compra;
    c.edit();
    c.fieldByName("STATUS").setAsString(QStringLiteral("Enviado"));
    c.post();
    // Nothing is sent to the database when the post left no pending change. The save goes through
    // the error handling and audit history registered in Pedido's constructor.
    if (c.changeCount() > 0) {
        salva_alteracoes(dm->Firebird, c);
    }
}

// The layout the company prints with.
Modelo modelo_empresa() {
    // The layout without prices wins over the landscape setting when a company has both.
    if (empresa_pedido_compra_sem_preco()) {
        return Modelo::SemPreco;
    }
    return empresa_sim("USA_IMPRESSAO_PC_PAISAGEM") ? Modelo::Paisagem : Modelo::Retrato;
}

}  // namespace impressao

// Looks the current company up in a semicolon-separated list of the ini file. Both sides are
// reduced to their digits, so it does not matter whether dots, slashes and dashes were typed. The
// answer decides the printed layout and also whether the mail carries a PDF or an item list.
bool empresa_pedido_compra_sem_preco() {
    using namespace impressao;
    const QString cnpj = extrai_somente_numeros(empresa("CNPJ_CPF"));
    // Without this test a company with no number would match any list entry that contains no
    // digits, since both would reduce to empty text.
    if (cnpj.isEmpty()) {
        return false;
    }
    const ArquivoIni ini(caminho_arquivo_ini());
    const QStringList lista =
        ini.le(QStringLiteral("Compras"), QStringLiteral("CNPJ_Pedido_Compra_Sem_Preco"))
            .split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& c : lista) {
        if (extrai_somente_numeros(c) == cnpj) {
            return true;
        }
    }
    return false;
}

// Checks the order before opening the destination dialog, so a missing or cancelled one never gets
// that far. Feito means that the output was handed on, Desistiu that the dialog was left without a
// choice to print.
ResultadoPedido imprime_pedido_compra(QWidget* janela, int numero) {
    using namespace impressao;
    numero_documento = numero;
    Pedido p;
    if (const ResultadoPedido r =
            confere_pedido(p, numero, QStringLiteral("Impossível Imprimir o Pedido do Fornecedor"));
        r != ResultadoPedido::Feito) {
        return r;
    }
    // Cleared before the dialog, because a value below 1 afterwards is taken as giving up; a count
    // left over from an earlier print would otherwise pass for a confirmation.
    contador_linhas_impressao = 0;
    mostra_destino(janela, [](TfrmDestino& d) {
        d.cbdos->setEnabled(true);
        d.cbdos->setChecked(false);
        d.rbVideo->setChecked(true);
    });
    // The window may be null; the current screen title is then left as it was.
    if (janela) {
        titulo_tela_atual = janela->windowTitle();
    }
    // Text mode printing is handled by another routine, which takes the order from
    // numero_documento, so the number is set again after the dialog. This branch returns before
    // the count is tested and builds no report.
    if (destino_impressao == 2) {
        numero_documento = numero;
        if (!aciona_impressao_dos("btnpedido_compra", janela)) {
            mostra_mensagem(
                QStringLiteral("A Impressão DOS do Pedido de Compra não está disponível nesta "
                               "versão do sistema."));
        }
        return ResultadoPedido::Feito;
    }
    if (contador_linhas_impressao < 1) {
        return ResultadoPedido::Desistiu;
    }
    Impressao i = monta_impressao(p, modelo_empresa(), papel_relatorio_tipo);
    // Only the job is moved away. The report and its rows stay owned by the Impressao, and so its
    // title can still be read in the same call. Both it and the Pedido must remain in scope until
    // the output returns.
    report::Job job;
    job.reports.push_back(i.relatorio.get());
    forms::emite_relatorio(std::move(job), contador_linhas_impressao, i.relatorio->title, janela);
    return ResultadoPedido::Feito;
}

// The variant without dialogs: a missing order is reported by an exception, not a message. The
// status is not checked, so a cancelled order is written too, and the layout is the portrait one
// of the mail.
void grava_pdf_pedido_compra(int numero, const QString& arquivo) {
    using namespace impressao;
    Pedido p;
    if (!p.abre(numero)) {
        throw report::Error(kInexistente);
    }
    escreve_pdf(p, arquivo);
}

// All refusals come before the message is built, and the order is changed only after the mail has
// gone: Desistiu is the user's no, Recusado covers a cancelled order, a supplier without an
// address, no folder, a failed PDF or a failed sending.
ResultadoPedido envia_email_pedido_compra(QWidget* janela, int numero) {
    using namespace impressao;
    numero_documento = numero;
    Pedido p;
    if (const ResultadoPedido r =
            confere_pedido(p, numero, QStringLiteral("Impossível Enviar E-mail ao Fornecedor"));
        r != ResultadoPedido::Feito) {
        return r;
    }
    if (!mostra_confirmacao(QStringLiteral("Deseja realmente enviar um e-mail ao fornecedor?"))) {
        return ResultadoPedido::Desistiu;
    }
    // Trimmed, so an address made of blanks is treated as not registered.
    const QString email = p.texto("EMAIL_FORNECEDOR").trimmed();
    if (email.isEmpty()) {
        mostra_mensagem(QStringLiteral("O Fornecedor ") + p.texto("NOME_FORNECEDOR") +
                        QStringLiteral(" não Possui E-mail Cadastrado. Verifique..."));
        return ResultadoPedido::Recusado;
    }
    // A folder of a shared server is reached where this machine sees the server's files.
    const QString local = confere_pasta_temporaria_local();
    if (local.isEmpty()) {
        return ResultadoPedido::Recusado;
    }
    // Decided once from the status as read and used for the subject, the letter and the file name.
    // Order 57 becomes "Orcamento_57.pdf" as a quotation and "Pedido_Compra_57.pdf" otherwise,
    // with no accent in the file name.
    const bool orcamento = p.status() == kOrcamento;
    const QString palavra =
        orcamento ? QStringLiteral("Cotação") : QStringLiteral("Pedido de Compra");
    const QString arquivo =
        (orcamento ? QStringLiteral("Orcamento_") : QStringLiteral("Pedido_Compra_")) +
        QString::number(p.numero()) + QStringLiteral(".pdf");
    QString corpo;
    QStringList anexos;
    // Companies on the price-free list send the items as plain text with no attachment, so the
    // priced portrait PDF never reaches their suppliers. The rest send the letter with the PDF.
    if (empresa_pedido_compra_sem_preco()) {
        corpo = corpo_lista_itens(p);
    } else {
        corpo = corpo_email(p, palavra);
        const QString caminho = QDir(local).filePath(arquivo);
        // Report errors alone are turned into a message here; any other exception leaves the
        // function before the mail is sent.
        try {
            escreve_pdf(p, caminho);
        } catch (const report::Error& e) {
            // Without its attachment nothing is sent, and the order stays as it was.
            mostra_mensagem(e.message());
            return ResultadoPedido::Recusado;
        }
        anexos << caminho;
    }
    if (!envia_email(dm->Firebird, palavra + QStringLiteral(" Nº  ") + QString::number(p.numero()),
                     corpo, QStringLiteral("Normal"), QStringLiteral("Pedido Compra"), {email},
                     anexos)) {
        // Nothing went out: the order is not "Enviado".
        return ResultadoPedido::Recusado;
    }
    // Marking the order as sent is a company option. It comes after the sending, so a mail that
    // failed leaves the status untouched.
    if (empresa_sim("LISTAR_COMPRA_ITEM_VENDA")) {
        marca_enviado(p);
    }
    // Set again on the way out because it is a shared global that the calls in between may have
    // changed.
    numero_documento = numero;
    return ResultadoPedido::Feito;
}

}  // namespace zx::pedido_compra
