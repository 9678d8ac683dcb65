/*
 * Opens the company's database and prints receivable titles, a payment receipt, a renegotiation
 * term, a customer form and sales invoices. A printing function first calls abre, which loads the
 * settings, connects and returns an Ambiente with the connection and the company's heading data.
 * It then reads its rows through bound parameters, places elements on bands and passes the report
 * to emite, which shows a preview or writes text to a printer port. Reports refer to their rows by
 * pointer, so the rows and the Ambiente stay local to the function until emite returns.
 */
#include "biblioteca_relatorios/documentos.h"
#include "biblioteca_relatorios/ambiente.h"
#include "biblioteca_relatorios/pagina_lista.h"

#include "common/arquivo_ini.h"
#include "common/conexao_banco.h"
#include "common/configuracao_inicial.h"
#include "common/extenso.h"
#include "common/impressao_dos.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"
#include "platform/db/credentials.h"
#include "platform/db/statement.h"
#include "platform/report/error.h"
#include "platform/report/preview_window.h"
#include "platform/report/report.h"
#include "platform/report/row_source.h"
#include "platform/report/text_mode.h"
#include "platform/ui/formato.h"

#include <QDate>

#include <memory>

namespace zx::biblioteca {

using namespace report;

// Returns a connected Ambiente owned by the caller. It has to outlive the statements, which are
// built on its connection. A company without a row is not an error here: the heading fields just
// keep their initial values.
std::unique_ptr<Ambiente> abre(int empresa) {
    auto a = std::make_unique<Ambiente>();
    const ArquivoIni ini(caminho_arquivo_ini());
    const QString secao = QStringLiteral("Zentorix");
    // These three are shared variables and not fields of the Ambiente, so each call of abre sets
    // them again for the whole program. They are filled before monta_caminho_banco_dados runs, as
    // that call receives only the file name.
    diretorio_servidor = ini.le(secao, QStringLiteral("Servidor"));
    diretorio_linux = ini.le(secao, QStringLiteral("Diretorio Linux"));
    porta_servidor = ini.le(secao, QStringLiteral("Porta"));
    a->lpt1 = ini.le(secao, QStringLiteral("LPT1"));
    // A company from the caller wins; 0 or a negative number means the one in the settings file.
    // If that entry is missing or not a number, toInt gives 0. From here on a->empresa is the
    // number to use, not the argument.
    a->empresa = empresa > 0 ? empresa : ini.le(secao, QStringLiteral("Empresa")).toInt();
    db::initFirebirdRoot();
    const db::Credentials c = db::loadCredentials();
    db::ConnectionParams p;
    p.database = monta_caminho_banco_dados(QStringLiteral("DADOS.FDB")).toStdString();
    p.user = c.user;
    p.password = c.password;
    a->banco.setParams(p);
    a->banco.connect();
    db::Statement st(a->banco, "SELECT NOME, CNPJ_CPF, NOME_CIDADE, ESTADO FROM CAD_EMPRESA WHERE CADASTRO = :E");
    st.param("E") = a->empresa;
    st.execute();
    if (st.next()) {
        a->nome_empresa = st.field(0).asString();
        a->cnpj_empresa = st.field(1).asString();
        // City and state are joined without a test, so two blank columns give "/". The debit
        // letter checks for exactly that value before printing the place.
        a->cidade_empresa = st.field(2).asString() + QStringLiteral("/") + st.field(3).asString();
    }
    return a;
}

namespace {

// Gives finished text with two decimals, for labels and sentences. Columns that the report must
// sum or format itself are passed as numbers instead.
QString moeda(double v) {
    return ui::formataNumero(v, QStringLiteral(",0.00"));
}

// A null column becomes empty text, so asDate is never asked to convert it.
QString data(const db::Value& v) {
    return v.isNull() ? QString() : ui::formataData(v.asDate());
}

using pagina::kNegrito;
using pagina::kNormal;
using pagina::kTitulo;
using pagina::texto;

// Here f is the name of a column in the row source, not the text to print. The height is fixed at
// 14, so fields that may need several lines are built by hand with wordWrap.
Element campo(const QString& nome, double x, double y, double w, const QString& f,
              Font fonte = kNormal, Align a = Align::Left) {
    return Element::dataField(nome, {x, y, w, 14}, f, fonte, a);
}

}  // namespace

// Wraps one report as a job by its address, so the report must outlive the call.
void emite(Report& r, Saida saida, const Ambiente& a, const QString& titulo) {
    emite(Job{{&r}, {}}, saida, a, titulo);
}

// Either writes the job as text to the configured port or opens the preview, and in both cases
// returns when that is finished. An empty report is treated as a normal end without a message;
// other exceptions go on to the caller.
void emite(const Job& job, Saida saida, const Ambiente& a, const QString& titulo) {
    try {
        if (saida == Saida::TextoLpt1) {
            // The text is produced before the port is looked at, so a rendering error still shows
            // up on a machine without a configured port.
            const QByteArray bytes = textModeBytes(job);
            if (a.lpt1.isEmpty()) {
                return;  // no printer port configured
            }
            ArquivoImpressaoDos arquivo(a.lpt1);
            arquivo.escreve(bytes);
            arquivo.fecha();
            return;
        }
        PdfInfo info;
        info.title = titulo;
        info.creator = QStringLiteral("Zentorix");
        PreviewWindow janela(job, info);
        janela.setObjectName(QStringLiteral("frmvisualizacao_relatorio"));
        janela.setWindowTitle(titulo);
        // Blocks until the window is closed, which keeps the caller's local report and rows alive
        // while the user looks at the pages.
        janela.exec();
    } catch (const EmptyReport&) {
        // Nothing to print for these keys.
    }
}

namespace {

// Fills the top of a band down to about 32 pixels: company and CNPJ on the left, the document
// title in the last 200 pixels. The callers place their own elements from 40 downwards.
void cabecalhoEmpresa(Band& b, const Ambiente& a, const QString& titulo, double w) {
    b.add(texto(QStringLiteral("empresa"), 4, 4, w - 200, a.nome_empresa, kNegrito));
    b.add(texto(QStringLiteral("cnpj_empresa"), 4, 18, w - 200,
                QStringLiteral("CNPJ: ") + a.cnpj_empresa, kNormal));
    b.add(Element::label(QStringLiteral("titulo"), {w - 200, 4, 196, 18}, titulo, kTitulo, Align::Right));
}

QString tituloDe(TipoTitulo t) {
    switch (t) {
    case TipoTitulo::Duplicata: return QStringLiteral("DUPLICATA");
    case TipoTitulo::NotaPromissoria: return QStringLiteral("NOTA PROMISSÓRIA");
    case TipoTitulo::Carne: return QStringLiteral("CARNÊ DE PAGAMENTO");
    case TipoTitulo::Boleto: return QStringLiteral("BOLETO BANCÁRIO");
    }
    // Reached only by a value outside the four cases, which then prints without a title.
    return {};
}

QString declaracao(TipoTitulo t, const QString& empresa, const QString& vencimento,
                   const QString& extenso) {
    switch (t) {
    case TipoTitulo::NotaPromissoria:
        // The three texts go into one arg call, which replaces all placeholders in a single pass.
        // A company name that happens to contain "%3" is therefore printed as it is.
        return QStringLiteral("Ao(s) %1 pagarei por esta única via de NOTA PROMISSÓRIA a %2 ou à "
                              "sua ordem a quantia de %3 em moeda corrente deste país.")
            .arg(vencimento, empresa, extenso);
    case TipoTitulo::Duplicata:
        return QStringLiteral("Reconheço(emos) a exatidão desta DUPLICATA DE VENDA MERCANTIL na "
                              "importância de %1, que pagarei(emos) a %2 ou à sua ordem no "
                              "vencimento indicado.")
            .arg(extenso, empresa);
    // Covers the payment booklet and the bank slip, which share this sentence and use neither the
    // due date nor the amount in words.
    default:
        return QStringLiteral("Pagável até o vencimento em qualquer agência bancária ou no "
                              "caixa de %1.").arg(empresa);
    }
}

}  // namespace

// Prints all instalments stored under one title key, in instalment order. Each row becomes one
// detail band, so number 123 with three instalments gives three forms marked 123/1, 123/2 and
// 123/3. Values are turned into text while reading, and the layout below only places the columns.
void imprime_titulos(TipoTitulo tipo, const ChaveTitulo& k, Saida saida) {
    auto a = abre(k.empresa);
    db::Statement st(a->banco, R"sql(SELECT R.NUMERO, R.PARCELA, R.SERIE, R.EMISSAO, R.VENCIMENTO, R.VALOR,
  P.CADASTRO, P.NOME, P.CNPJ_CPF, P.ENDERECO, P.NUMERO ENDERECO_NUMERO, P.BAIRRO, P.NOME_CIDADE, P.ESTADO
FROM MOV_CONTAS_RECEBER R JOIN CAD_PESSOA P ON P.CADASTRO = R.CLIENTE
WHERE R.EMPRESA = :EMPRESA AND R.CAIXA = :CAIXA AND R.DOCUMENTO = :DOCUMENTO
  AND R.CLIENTE = :CLIENTE AND R.NUMERO = :NUMERO AND R.SERIE = :SERIE
ORDER BY R.PARCELA)sql");
    // Binds the company resolved by abre and not k.empresa, which may be 0 to ask for the default
    // one.
    st.param("EMPRESA") = a->empresa;
    st.param("CAIXA") = k.caixa;
    st.param("DOCUMENTO") = k.documento;
    st.param("CLIENTE") = k.cliente;
    st.param("NUMERO") = k.numero;
    st.param("SERIE") = k.serie;
    st.execute();
    // The values appended in the loop follow this order by position, and the fields below refer to
    // these names.
    MemoryRowSource linhas({QStringLiteral("TITULO"), QStringLiteral("EMISSAO"), QStringLiteral("VENCIMENTO"),
                            QStringLiteral("VALOR"), QStringLiteral("SACADO"), QStringLiteral("CNPJ_CPF"),
                            QStringLiteral("ENDERECO"), QStringLiteral("EXTENSO"), QStringLiteral("DECLARACAO")});
    while (st.next()) {
        const double valor = st.fieldByName("VALOR").asDouble();
        // Kept in a variable because it is used twice: in its own field and inside the declaration
        // of a promissory note or duplicate.
        const QString extenso = escreve_valor_extenso(valor).trimmed();
        const QString vencimento = data(st.fieldByName("VENCIMENTO"));
        // The numbers are filled in first and the series text last, so a percent sign in the
        // series cannot be taken for a later placeholder.
        linhas.append({QStringLiteral("%1/%2  Série %3")
                           .arg(st.fieldByName("NUMERO").asInteger())
                           .arg(st.fieldByName("PARCELA").asInteger())
                           .arg(st.fieldByName("SERIE").asString()),
                       data(st.fieldByName("EMISSAO")), vencimento, moeda(valor),
                       QStringLiteral("%1 - %2").arg(st.fieldByName("CADASTRO").asInteger()).arg(st.fieldByName("NOME").asString()),
                       st.fieldByName("CNPJ_CPF").asString(),
                       QStringLiteral("%1, %2 - %3 - %4/%5")
                           .arg(st.fieldByName("ENDERECO").asString(), st.fieldByName("ENDERECO_NUMERO").asString(),
                                st.fieldByName("BAIRRO").asString(), st.fieldByName("NOME_CIDADE").asString(),
                                st.fieldByName("ESTADO").asString()),
                       extenso, declaracao(tipo, a->nome_empresa, vencimento, extenso)});
    }
    Report r;
    r.source = &linhas;
    r.page = PageSetup::a4();
    const double w = r.page.contentWidthPx();
    // The band is 250 high and the frame 240, which leaves a gap of 10 between two titles on the
    // same page.
    Band& b = r.addBand(BandKind::Detail, QStringLiteral("titulo"), 250);
    b.add(Element::box(QStringLiteral("moldura"), {0, 0, w, 240}));
    cabecalhoEmpresa(b, *a, tituloDe(tipo), w);
    b.add(texto(QStringLiteral("l_numero"), 4, 40, 60, QStringLiteral("Número:"), kNegrito));
    b.add(campo(QStringLiteral("numero"), 64, 40, 200, QStringLiteral("TITULO")));
    b.add(texto(QStringLiteral("l_emissao"), 270, 40, 60, QStringLiteral("Emissão:"), kNegrito));
    b.add(campo(QStringLiteral("emissao"), 330, 40, 90, QStringLiteral("EMISSAO")));
    b.add(texto(QStringLiteral("l_vencimento"), 430, 40, 80, QStringLiteral("Vencimento:"), kNegrito));
    b.add(campo(QStringLiteral("vencimento"), 510, 40, 90, QStringLiteral("VENCIMENTO")));
    b.add(texto(QStringLiteral("l_valor"), 4, 60, 60, QStringLiteral("Valor R$:"), kNegrito));
    b.add(campo(QStringLiteral("valor"), 64, 60, 120, QStringLiteral("VALOR"), kNegrito));
    b.add(texto(QStringLiteral("l_sacado"), 4, 80, 60, QStringLiteral("Sacado:"), kNegrito));
    b.add(campo(QStringLiteral("sacado"), 64, 80, 400, QStringLiteral("SACADO")));
    b.add(texto(QStringLiteral("l_cnpj"), 470, 80, 70, QStringLiteral("CNPJ/CPF:"), kNegrito));
    b.add(campo(QStringLiteral("cnpj"), 540, 80, w - 544, QStringLiteral("CNPJ_CPF")));
    b.add(texto(QStringLiteral("l_endereco"), 4, 100, 60, QStringLiteral("Endereço:"), kNegrito));
    b.add(campo(QStringLiteral("endereco"), 64, 100, w - 68, QStringLiteral("ENDERECO")));
    b.add(texto(QStringLiteral("l_extenso"), 4, 120, 110, QStringLiteral("Valor por Extenso:"), kNegrito));
    // Amounts in words can be long, so this field wraps within 30 pixels and ends at 150, just
    // above the declaration at 155. That one wraps down to 200, clear of the signature line at
    // 220.
    Element extenso = Element::dataField(QStringLiteral("extenso"), {114, 120, w - 118, 30}, QStringLiteral("EXTENSO"), kNormal);
    extenso.wordWrap = true;
    b.add(extenso);
    Element decl = Element::dataField(QStringLiteral("declaracao"), {4, 155, w - 8, 45}, QStringLiteral("DECLARACAO"), kNormal);
    decl.wordWrap = true;
    b.add(decl);
    b.add(Element::line(QStringLiteral("assinatura"), {w - 300, 220}, {w - 20, 220}));
    b.add(Element::label(QStringLiteral("l_assinatura"), {w - 300, 222, 280, 14},
                         QStringLiteral("Assinatura do Emitente"), kNormal, Align::Center));
    emite(r, saida, *a, tituloDe(tipo));
}

// The amounts are printed as the caller passes them; the database supplies only the names of the
// customer and the payment method. The company is the one in the settings file, because abre gets
// 0. There is no row source, and the whole receipt is a single title band.
void imprime_comprovante(int cliente, int forma, double pago, double juros, double desconto) {
    auto a = abre(0);
    // Starts with the bare code, so a payment method that is not registered still prints its
    // number: "3" instead of "3 - Dinheiro".
    QString nome, forma_texto = QString::number(forma);
    {
        db::Statement st(a->banco, "SELECT NOME FROM CAD_PESSOA WHERE CADASTRO = :C");
        st.param("C") = cliente;
        st.execute();
        if (st.next()) {
            nome = st.field(0).asString();
        }
    }
    {
        // Payment methods are registered per company, so the code alone would not identify one.
        // The customer above is found by its number only.
        db::Statement st(a->banco, "SELECT DESCRICAO FROM CAD_FORMA_PAGAMENTO WHERE EMPRESA = :E AND CADASTRO = :C");
        st.param("E") = a->empresa;
        st.param("C") = forma;
        st.execute();
        if (st.next()) {
            forma_texto += QStringLiteral(" - ") + st.field(0).asString();
        }
    }
    Report r;
    r.page = PageSetup::a4();
    const double w = r.page.contentWidthPx();
    Band& b = r.addBand(BandKind::Title, QStringLiteral("comprovante"), 240);
    b.add(Element::box(QStringLiteral("moldura"), {0, 0, w, 230}));
    cabecalhoEmpresa(b, *a, QStringLiteral("COMPROVANTE NÃO FISCAL"), w);
    const QString linhas[][2] = {
        {QStringLiteral("Cliente:"), QStringLiteral("%1 - %2").arg(cliente).arg(nome)},
        {QStringLiteral("Forma de Pagamento:"), forma_texto},
        {QStringLiteral("Valor Pago R$:"), moeda(pago)},
        {QStringLiteral("Juros R$:"), moeda(juros)},
        {QStringLiteral("Desconto R$:"), moeda(desconto)},
        {QStringLiteral("Data:"), ui::formataData(QDate::currentDate())},
    };
    // The offset is also part of the element names, giving l44, v44, l62, v62 and so on without
    // repeats. Six rows of 18 end at 152, so the receipt text runs from 158 to 203, inside the
    // frame of 230. Another row has to fit in what is left.
    double y = 44;
    for (const auto& l : linhas) {
        b.add(texto(QStringLiteral("l%1").arg(y), 4, y, 140, l[0], kNegrito));
        b.add(texto(QStringLiteral("v%1").arg(y), 150, y, w - 154, l[1]));
        y += 18;
    }
    // The name goes into the same arg call as the amounts, so percent signs in it are not
    // replaced. The text wraps because name and amount in words vary in length.
    Element recibo = Element::label(
        QStringLiteral("recibo"), {4, y + 6, w - 8, 45},
        QStringLiteral("Recebemos de %1 a importância de R$ %2 (%3), referente ao pagamento de "
                       "títulos.")
            .arg(nome, moeda(pago), escreve_valor_extenso(pago).trimmed()),
        kNormal);
    recibo.wordWrap = true;
    b.add(recibo);
    emite(r, Saida::Visualizacao, *a, QStringLiteral("Comprovante Não Fiscal"));
}

// Prints the acknowledgement of debt for the titles created by one renegotiation of one customer.
// The rows are read completely before the layout starts, because the opening paragraph already
// states their total.
void imprime_termo_renegociacao(int numero, int cliente) {
    auto a = abre(0);
    QString nome, documento;
    {
        db::Statement st(a->banco, "SELECT NOME, CNPJ_CPF FROM CAD_PESSOA WHERE CADASTRO = :C");
        st.param("C") = cliente;
        st.execute();
        if (st.next()) {
            nome = st.field(0).asString();
            documento = st.field(1).asString();
        }
    }
    db::Statement st(a->banco, R"sql(SELECT NUMERO, PARCELA, VENCIMENTO, VALOR FROM MOV_CONTAS_RECEBER
WHERE EMPRESA = :EMPRESA AND CLIENTE = :CLIENTE AND NUMERO_RENEGOCIACAO_TITULO = :RENEGOCIACAO
ORDER BY VENCIMENTO, NUMERO, PARCELA)sql");
    st.param("EMPRESA") = a->empresa;
    st.param("CLIENTE") = cliente;
    st.param("RENEGOCIACAO") = numero;
    st.execute();
    MemoryRowSource linhas({QStringLiteral("TITULO"), QStringLiteral("VENCIMENTO"), QStringLiteral("VALOR")});
    // Summed here for the paragraph and its amount in words. The total at the foot is calculated
    // by the report from the VALOR column; both use the same v, so a change to one side must be
    // made on the other.
    double total = 0;
    while (st.next()) {
        const double v = st.field(3).asDouble();
        total += v;
        // The amount stays a number, unlike in imprime_titulos, because the report adds up this
        // column and applies the mask itself.
        linhas.append({QStringLiteral("%1/%2").arg(st.field(0).asInteger()).arg(st.field(1).asInteger()),
                       data(st.field(2)), v});
    }
    Report r;
    r.source = &linhas;
    r.page = PageSetup::a4();
    const double w = r.page.contentWidthPx();
    Band& topo = r.addBand(BandKind::Title, QStringLiteral("termo"), 140);
    cabecalhoEmpresa(topo, *a, QStringLiteral("TERMO DE RENEGOCIAÇÃO"), w);
    // The two chained calls fill %1 and %2, as arg always takes the lowest placeholder left. The
    // last call then fills %3 to %7 in one pass, so a percent sign in the customer's name or
    // document is left alone.
    Element corpo = Element::label(
        QStringLiteral("corpo"), {4, 44, w - 8, 70},
        QStringLiteral("TERMO DE RENEGOCIAÇÃO DE DÍVIDA Nº %1. %2 - %3, CNPJ/CPF %4, reconhece "
                       "a dívida com %5 no valor total de R$ %6 (%7) e compromete-se a pagá-la "
                       "nas parcelas abaixo.")
            .arg(numero).arg(cliente).arg(nome, documento, a->nome_empresa, moeda(total),
                 escreve_valor_extenso(total).trimmed()),
        kNormal);
    corpo.wordWrap = true;
    topo.add(corpo);
    topo.add(texto(QStringLiteral("c_titulo"), 4, 122, 120, QStringLiteral("Parcela"), kNegrito));
    topo.add(texto(QStringLiteral("c_venc"), 130, 122, 100, QStringLiteral("Vencimento"), kNegrito));
    topo.add(texto(QStringLiteral("c_valor"), 240, 122, 120, QStringLiteral("Valor"), kNegrito, Align::Right));
    Band& d = r.addBand(BandKind::Detail, QStringLiteral("parcela"), 16);
    d.add(campo(QStringLiteral("titulo"), 4, 0, 120, QStringLiteral("TITULO")));
    d.add(campo(QStringLiteral("venc"), 130, 0, 100, QStringLiteral("VENCIMENTO")));
    Element valor = Element::dataField(QStringLiteral("valor"), {240, 0, 120, 14}, QStringLiteral("VALOR"), kNormal, Align::Right, QStringLiteral(",0.00"));
    d.add(valor);
    // The total is declared without a group, so it runs over all instalments and is printed once
    // in the summary band.
    r.addTotal(QStringLiteral("total"), QStringLiteral("VALOR"));
    // Holds the total in the position of the amount column, then place and date, and the signature
    // line with the debtor's name.
    Band& s = r.addBand(BandKind::Summary, QStringLiteral("assinatura"), 90);
    s.add(texto(QStringLiteral("l_total"), 130, 2, 100, QStringLiteral("Total R$:"), kNegrito));
    s.add(Element::totalField(QStringLiteral("total"), {240, 2, 120, 14}, QStringLiteral("total"), QStringLiteral(",0.00"), kNegrito));
    s.add(texto(QStringLiteral("local"), 4, 30, w - 8, a->cidade_empresa + QStringLiteral(", ") + ui::formataData(QDate::currentDate())));
    s.add(Element::line(QStringLiteral("linha"), {w - 300, 70}, {w - 20, 70}));
    s.add(Element::label(QStringLiteral("devedor"), {w - 300, 72, 280, 14}, nome, kNormal, Align::Center));
    emite(r, Saida::Visualizacao, *a, QStringLiteral("Termo de Renegociação de Dívida"));
}

// Prints the registration data of one person. With cartao set, the title changes and the loyalty
// card number becomes the first row; everything else is shared.
void imprime_ficha(int pessoa, bool cartao) {
    auto a = abre(0);
    db::Statement st(a->banco, R"sql(SELECT CADASTRO, NOME, FANTASIA, TIPO_PESSOA, CNPJ_CPF, IE_RG, ENDERECO,
  NUMERO, BAIRRO, NOME_CIDADE, ESTADO, FONE_01, EMAIL, NUMERO_CARTAO_FIDELIDADE
FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO)sql");
    st.param("CADASTRO") = pessoa;
    st.execute();
    // An unknown person ends the call without a window or message. After this the statement stays
    // on its row, and the fields are read from it while the list is built.
    if (!st.next()) {
        return;
    }
    const QString titulo = cartao ? QStringLiteral("FICHA DO CARTÃO FIDELIDADE")
                                  : QStringLiteral("FICHA DO CLIENTE");
    Report r;
    r.page = PageSetup::a4();
    const double w = r.page.contentWidthPx();
    Band& b = r.addBand(BandKind::Title, QStringLiteral("ficha"), 320);
    cabecalhoEmpresa(b, *a, titulo, w);
    std::vector<std::pair<QString, QString>> campos = {
        {QStringLiteral("Código:"), QString::number(st.fieldByName("CADASTRO").asInteger())},
        {QStringLiteral("Nome:"), st.fieldByName("NOME").asString()},
        {QStringLiteral("Fantasia:"), st.fieldByName("FANTASIA").asString()},
        {QStringLiteral("Tipo:"), st.fieldByName("TIPO_PESSOA").asString()},
        {QStringLiteral("CNPJ/CPF:"), st.fieldByName("CNPJ_CPF").asString()},
        {QStringLiteral("IE/RG:"), st.fieldByName("IE_RG").asString()},
        {QStringLiteral("Endereço:"), st.fieldByName("ENDERECO").asString() + QStringLiteral(", ") +
                                          st.fieldByName("NUMERO").asString() + QStringLiteral(" - ") +
                                          st.fieldByName("BAIRRO").asString()},
        {QStringLiteral("Cidade:"), st.fieldByName("NOME_CIDADE").asString() + QStringLiteral("/") +
                                        st.fieldByName("ESTADO").asString()},
        {QStringLiteral("Telefone:"), st.fieldByName("FONE_01").asString()},
        {QStringLiteral("E-mail:"), st.fieldByName("EMAIL").asString()},
    };
    if (cartao) {
        // Inserting at the front moves the other rows down by 18. With eleven rows the signature
        // line falls at 282 and its caption ends at 298, still within the band's 320; ten rows put
        // the line at 264.
        campos.insert(campos.begin(), {QStringLiteral("Cartão Fidelidade Nº:"),
                                       st.fieldByName("NUMERO_CARTAO_FIDELIDADE").asString()});
    }
    double y = 44;
    // The signature is placed relative to the final y, so it follows the number of rows. The band
    // height does not, and must be raised if rows are added.
    for (const auto& [rotulo, valor] : campos) {
        b.add(texto(QStringLiteral("l%1").arg(y), 4, y, 150, rotulo, kNegrito));
        b.add(texto(QStringLiteral("v%1").arg(y), 160, y, w - 164, valor));
        y += 18;
    }
    b.add(Element::line(QStringLiteral("linha"), {w - 300, y + 40}, {w - 20, y + 40}));
    b.add(Element::label(QStringLiteral("assinatura"), {w - 300, y + 42, 280, 14},
                         QStringLiteral("Assinatura do Cliente"), kNormal, Align::Center));
    emite(r, Saida::Visualizacao, *a, titulo);
}

// Prints one sales invoice from two queries: the heading row and the items in their stored
// sequence. The heading statement stays open on its row while the items are read, because its
// fields are still needed for the title band.
void imprime_nota(int empresa, int serie, int numero) {
    auto a = abre(empresa);
    db::Statement cab(a->banco, R"sql(SELECT EMISSAO, CLIENTE, NOME_CLIENTE, CNPJ_CPF_CLIENTE, ENDERECO_CLIENTE,
  NOME_CIDADE_CLIENTE, ESTADO_CLIENTE, NATUREZA_OPERACAO_01, TOTAL_NOTA
FROM MOV_NOTA_FISCAL_VENDA WHERE EMPRESA = :E AND SERIE = :S AND NUMERO = :N)sql");
    cab.param("E") = a->empresa;
    cab.param("S") = serie;
    cab.param("N") = numero;
    cab.execute();
    // No invoice under this company, series and number: the function returns without a window or
    // message.
    if (!cab.next()) {
        return;
    }
    // The stored total of the invoice is printed, not a sum of the items, so it also holds when
    // the items alone would add up to something else.
    const double total = cab.fieldByName("TOTAL_NOTA").asDouble();
    db::Statement it(a->banco, R"sql(SELECT PRODUTO, DESCRICAO_PRODUTO, UNIDADE_PRODUTO, QUANTIDADE, VALOR, TOTAL
FROM MOV_IT_NOTA_VENDA_PRODUTO WHERE EMPRESA = :E AND SERIE = :S AND NUMERO = :N ORDER BY SEQ)sql");
    it.param("E") = a->empresa;
    it.param("S") = serie;
    it.param("N") = numero;
    it.execute();
    // Quantity, unit value and total are stored as numbers, so that the masks of the columns below
    // format them: three decimals for quantities, two for money.
    MemoryRowSource itens({QStringLiteral("PRODUTO"), QStringLiteral("DESCRICAO_PRODUTO"), QStringLiteral("UNIDADE_PRODUTO"),
                           QStringLiteral("QUANTIDADE"), QStringLiteral("VALOR"), QStringLiteral("TOTAL")});
    while (it.next()) {
        itens.append({it.field(0).asInteger(), it.field(1).asString(), it.field(2).asString(),
                      it.field(3).asDouble(), it.field(4).asDouble(), it.field(5).asDouble()});
    }
    Report r;
    r.source = &itens;
    // An invoice without item rows is still printed, with its heading and total, instead of being
    // dropped as empty.
    r.printWhenEmpty = true;
    r.page = PageSetup::a4();
    const double w = r.page.contentWidthPx();
    Band& topo = r.addBand(BandKind::Title, QStringLiteral("cabecalho"), 118);
    cabecalhoEmpresa(topo, *a, QStringLiteral("NOTA FISCAL"), w);
    // Number and series fill the first two placeholders; the date and the free text follow in one
    // call, so the text is not searched for placeholders.
    topo.add(texto(QStringLiteral("numero"), 4, 40, w - 8,
                   QStringLiteral("Nº %1   Série %2   Emissão %3   Natureza %4")
                       .arg(numero).arg(serie)
                       .arg(data(cab.fieldByName("EMISSAO")), cab.fieldByName("NATUREZA_OPERACAO_01").asString())));
    topo.add(texto(QStringLiteral("destinatario"), 4, 58, w - 8,
                   QStringLiteral("Destinatário: %1 - %2   CNPJ/CPF: %3")
                       .arg(cab.fieldByName("CLIENTE").asInteger())
                       .arg(cab.fieldByName("NOME_CLIENTE").asString(), cab.fieldByName("CNPJ_CPF_CLIENTE").asString())));
    topo.add(texto(QStringLiteral("endereco"), 4, 76, w - 8,
                   cab.fieldByName("ENDERECO_CLIENTE").asString() + QStringLiteral(" - ") +
                       cab.fieldByName("NOME_CIDADE_CLIENTE").asString() + QStringLiteral("/") +
                       cab.fieldByName("ESTADO_CLIENTE").asString()));
    Band& d = r.addBand(BandKind::Detail, QStringLiteral("item"), 15);
    // One list gives both the titles, placed at 100 in the title band, and the cells of the item
    // band. The summary below repeats x 590 and width 110 by hand to stand under the last column,
    // so a move here must be made there too.
    pagina::poe_colunas(topo, d, 100,
                        {{"Código", "PRODUTO", 4, 60, Align::Right, ""},
                         {"Descrição", "DESCRICAO_PRODUTO", 70, 300, Align::Left, ""},
                         {"Un", "UNIDADE_PRODUTO", 375, 30, Align::Left, ""},
                         {"Quantidade", "QUANTIDADE", 410, 80, Align::Right, ",0.000"},
                         {"Valor", "VALOR", 495, 90, Align::Right, ",0.00"},
                         {"Total", "TOTAL", 590, 110, Align::Right, ",0.00"}});
    Band& s = r.addBand(BandKind::Summary, QStringLiteral("total"), 40);
    s.add(texto(QStringLiteral("l_total"), 410, 4, 175, QStringLiteral("Total da Nota R$:"), kNegrito, Align::Right));
    s.add(texto(QStringLiteral("total"), 590, 4, 110, moeda(total), kNegrito, Align::Right));
    Element ext = Element::label(QStringLiteral("extenso"), {4, 22, w - 8, 14}, escreve_valor_extenso(total).trimmed());
    ext.wordWrap = true;
    s.add(ext);
    emite(r, Saida::Visualizacao, *a, QStringLiteral("Nota Fiscal"));
}

}  // namespace zx::biblioteca
