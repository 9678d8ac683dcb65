/*
 * Lists the company's manifests by status and takes them through sending, situation query,
 * cancellation and closing at the tax authority, and prints or mails their auxiliary document.
 * Each of those four operations copies the row into a Linha, loads its signed file into the one
 * shared MDF-e component, runs the service and writes the answer back to the row by series and
 * number. The file must be loaded before an event is built or a service called, because the
 * answers and events hang on the loaded manifest. The printout goes another way: le_impressao
 * reads the manifest afresh from the database, monta_impressao lays it out, and the result goes to
 * preview, printer or a PDF for the mail.
 */
#include "transport/umov_manifesto_documento_fiscal_gerenciar.h"

#include "transport/umov_conhecimento_transporte_gerenciar_cte_frame.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arquivos_processos.h"
#include "common/envio_email.h"
#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/rotinas_texto.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/config/configuracao_componentes.h"
#include "fiscal/mdfe/mdfe.h"
#include "fiscal/mdfe/mdfe_componente.h"
#include "fiscal/mdfe/mdfe_eventos.h"
#include "fiscal/mdfe/mdfe_webservices.h"
#include "fiscal/xml/datahora.h"
#include "forms/estado_consulta.h"
#include "forms/relatorio.h"
#include "forms/uconsulta.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/report/pdf_output.h"
#include "platform/report/report.h"
#include "platform/ui/formato.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>

#include <memory>

namespace zx::transporte {
namespace {

using fiscal::componentes_fiscais;
namespace mdfe = fiscal::mdfe;

// One constant names the window both in its declaration and in the screen registration, so the two
// cannot drift apart.
const char* const kTelaGerMdfe = "frmmov_manifesto_documento_fiscal_gerenciar";

// Built on the first call and shared from then on; the registration reads the title from it before
// a window exists. The filters' order matters, as kFiltroAutorizados picks one by position. The
// STATUS texts in them are the values the button handlers compare and write, so a changed spelling
// has to change there too.
const DeclaracaoGerenciamento& declaracao_mdfe() {
    static const DeclaracaoGerenciamento d{
        kTelaGerMdfe,
        "Gerenciamento dos Manifestos Eletrônicos de Documentos Fiscais",
        "MOV_MANIFESTO_DOC_ELETRONICO",
        "dbmanifesto",
        nullptr,
        "",
        // The signed file stays out of the list: every operation reads the file by its name.
        "C.EMPRESA, C.SERIE, C.NUMERO, C.EMISSAO, C.ROTA, R.DESCRICAO AS DESCRICAO_ROTA, "
        "C.NUMERO_LOTE, C.IDENTIFICACAO_ARQUIVO_XML, C.VALOR_TOTAL_MERCADORIA, C.STATUS, "
        "C.PROTOCOLO_ENVIO, C.PROTOCOLO_CANCELAMENTO, C.PROTOCOLO_ENCERRAMENTO, "
        "C.MOTIVO_CANCELAMENTO, C.NUMERO_RECIBO",
        "LEFT OUTER JOIN CAD_ROTA R ON (R.CADASTRO = C.ROTA)",
        "C.STATUS",
        "C.NUMERO_LOTE",
        "C.SERIE DESC, C.NUMERO DESC",
        {
            {"rbmdfe_pendente", "( F7 ) Filtrar os Manifestos Pendentes", "MDFE Pendente",
             Qt::Key_F7, false, "DDDDDDD"},
            {"rbmdfe_gerado", "( F8 ) Filtrar os Manifestos Gerados", "MDFE Gerado", Qt::Key_F8,
             false, "EEDDEDD"},
            {"rbmdfe_enviado", "( F9 ) Filtrar os Manifestos Enviados", "MDFE Enviado", Qt::Key_F9,
             false, "DEDDDDD"},
            {"rbmdfe_autorizado", "( F10 ) Filtrar os Manifestos Autorizados", "MDFE Autorizado",
             Qt::Key_F10, true, "DEEEEEE"},
            {"rbmdfe_cancelado", "( F11 ) Filtrar os Manifestos Cancelados", "MDFE Cancelado",
             Qt::Key_F11, false, "DEDDDDD"},
            {"rbmdfe_encerrado", "( F12 ) Filtrar os Manifestos Encerrados", "MDFE Encerrado",
             Qt::Key_F12, false, "DEDDEED"},
        },
        1,
        {"btnenviar", "btnconsultar", "btncancelar", "btninutilizar", "btnvisualizar",
         "btnimprimir", "btnenviar_email"},
        {
            {"SERIE", "Série", "", "IDXSERIE", "SERIE;NUMERO", "SERIE;NUMERO"},
            {"NUMERO", "Número", "", "IDXNUMERO", "NUMERO;SERIE", "NUMERO;SERIE"},
            {"EMISSAO", "Emissão", "", "IDXEMISSAO", "EMISSAO;SERIE;NUMERO",
             "EMISSAO;SERIE;NUMERO"},
            {"ROTA", "Rota"},
            {"DESCRICAO_ROTA", "Descrição da Rota", "", "IDXDESCRICAO_ROTA", "DESCRICAO_ROTA", ""},
            {"VALOR_TOTAL_MERCADORIA", "Valor Mercadoria", ",0.00"},
            {"NUMERO_LOTE", "Nº Lote"},
        },
        "IDXSERIE",
    };
    return d;
}

// Position in the declaration's filters, counted from 0: pending 0, generated 1, sent 2,
// authorised 3. A filter inserted before the authorised one shifts it, and both the end of a send
// and the mail button would then pick the wrong filter.
constexpr int kFiltroAutorizados = 3;

QString aspas(const QString& s) {
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// The fiscal component speaks std::string; the conversion reads the bytes as UTF-8, which keeps
// the accents of the authority's reasons.
QString qtexto(const std::string& s) {
    return QString::fromStdString(s);
}

// ---- the printout

struct ImpressaoMdfe {
    // Stays 0 when the manifest was not found; imprime and btnenviar_emailClick test it to tell a
    // missing manifest from a real one.
    int numero = 0;
    QString serie, emissao, hora;
    // The issuer's data come from the company's row (CAD_EMPRESA), even where the query calls a
    // column CIDADE_TRANSPORTADORA.
    QString cnpj, ie, razao, endereco, numero_endereco, complemento, bairro, cep, cidade, estado;
    // rntrc is the carrier's, read through TRANSPORTADORA, unlike the issuer's fields above.
    // tipo_documento and status are not printed as they stand: the first chooses the quantity
    // column, the second decides on the warning.
    QString ciot, rntrc, identificacao, protocolo, observacao, tipo_documento, status;
    QString uf_descarregamento, estado_carregamento;
    QString qrcode;  // the one the signed file carries
    double peso = 0, valor = 0;
    int total_documentos = 0;
    // Tractor, first trailer, second trailer, in that order. A missing vehicle keeps its place as
    // an empty text, so the plates below it do not move up.
    QStringList placas;
    // Two parallel lists: the same index is the same driver in both, so they must grow together.
    QStringList cpfs, nomes;  // latest driver first
};

// The outer joins let a manifest without carrier, company city or trailers still give its row. A
// vehicle is found by carrier and internal code together, so each of the three vehicle joins
// repeats the carrier. The document count and the first loading city's state are subqueries
// because joining those lists would repeat the manifest once per item.
constexpr auto kImpressaoMdfe = R"sql(SELECT M.SERIE, M.NUMERO, M.EMISSAO, M.HORA,
    E.CNPJ_CPF, E.INSCRICAO_ESTADUAL AS IE_RG, E.NOME, E.ENDERECO, E.NUMERO AS NUMERO_ENDERECO,
    E.COMPLEMENTO, E.BAIRRO, E.CEP, CI.NOME AS CIDADE_TRANSPORTADORA,
    CI.ESTADO AS ESTADO_TRANSPORTADORA, M.NUMERO_CIOT, P.TRA_RNTRC, M.PESO_TOTAL_MERCADORIA,
    M.VALOR_TOTAL_MERCADORIA, M.ARQUIVO_XML, M.IDENTIFICACAO_ARQUIVO_XML, M.PROTOCOLO_ENVIO,
    M.OBSERVACAO, M.TIPO_DOCUMENTO, M.STATUS, M.UF_FINAL_DESCARREGAMENTO,
    VT.PLACA AS PLACA_VEICULO_TRACAO, V1.PLACA AS PLACA_REBOQUE_01, V2.PLACA AS PLACA_REBOQUE_02,
    (SELECT COUNT(*) FROM MOV_IT_MANIFESTO_DOCUMENTO D WHERE D.EMPRESA = M.EMPRESA
        AND D.SERIE = M.SERIE AND D.NUMERO = M.NUMERO) AS TOTAL_DOCUMENTOS,
    (SELECT FIRST 1 CC.ESTADO FROM MOV_IT_MANIFESTO_CI_CARREGA L
        JOIN CAD_CIDADE CC ON (CC.CADASTRO = L.CIDADE) WHERE L.EMPRESA = M.EMPRESA
        AND L.SERIE = M.SERIE AND L.NUMERO = M.NUMERO ORDER BY L.SEQ) AS ESTADO_CARREGAMENTO
  FROM MOV_MANIFESTO_DOC_ELETRONICO M
  LEFT JOIN CAD_PESSOA P ON (P.CADASTRO = M.TRANSPORTADORA)
  LEFT JOIN CAD_EMPRESA E ON (E.CADASTRO = M.EMPRESA)
  LEFT JOIN CAD_CIDADE CI ON (CI.CADASTRO = E.CIDADE)
  LEFT JOIN CAD_VEICULO_TRANSPORTADORA VT ON (VT.TRANSPORTADORA = M.TRANSPORTADORA
    AND VT.CODIGO_INTERNO = M.VEICULO_TRACAO)
  LEFT JOIN CAD_VEICULO_TRANSPORTADORA V1 ON (V1.TRANSPORTADORA = M.TRANSPORTADORA
    AND V1.CODIGO_INTERNO = M.VEICULO_REBOQUE_01)
  LEFT JOIN CAD_VEICULO_TRANSPORTADORA V2 ON (V2.TRANSPORTADORA = M.TRANSPORTADORA
    AND V2.CODIGO_INTERNO = M.VEICULO_REBOQUE_02)
 WHERE M.EMPRESA = :EMPRESA AND M.SERIE = :SERIE AND M.NUMERO = :NUMERO)sql";

// A driver's key is code and carrier: a code held under several carriers is the manifest's
// carrier's driver, else the first of them, and is listed once (as the generated file has it).
constexpr auto kCondutoresMdfe = R"sql(SELECT CV.CPF, CV.NOME
  FROM MOV_IT_MANIFESTO_CONDUTOR C
  JOIN MOV_MANIFESTO_DOC_ELETRONICO M
    ON (M.EMPRESA = C.EMPRESA AND M.SERIE = C.SERIE AND M.NUMERO = C.NUMERO)
  JOIN CAD_CONDUTOR_VEICULO CV ON (CV.CADASTRO = C.CONDUTOR AND CV.TRANSPORTADORA =
       (SELECT FIRST 1 O.TRANSPORTADORA FROM CAD_CONDUTOR_VEICULO O WHERE O.CADASTRO = C.CONDUTOR
         ORDER BY IIF(O.TRANSPORTADORA = M.TRANSPORTADORA, 0, 1), O.TRANSPORTADORA))
 WHERE C.EMPRESA = :EMPRESA AND C.SERIE = :SERIE AND C.NUMERO = :NUMERO
 ORDER BY C.SEQ DESC)sql";

// Reads the manifest's single row, then its drivers with a second query, as they are many to one
// manifest. When the key matches nothing the result is the default one, with numero 0 and empty
// lists, and the drivers are not asked for.
ImpressaoMdfe le_impressao(int empresa, int serie, int numero) {
    ImpressaoMdfe d;
    db::Statement st(dm->Firebird, kImpressaoMdfe);
    st.param("EMPRESA") = empresa;
    st.param("SERIE") = serie;
    st.param("NUMERO") = numero;
    st.execute();
    if (!st.next()) {
        st.close();
        return d;
    }
    // Trims each text on the way in, so that blanks padding a column neither reach the paper nor
    // defeat the exact comparisons monta_impressao makes on status and tipo_documento.
    const auto t = [&](const char* campo) { return st.fieldByName(campo).asString().trimmed(); };
    d.numero = st.fieldByName("NUMERO").asInteger();
    d.serie = t("SERIE");
    // A null date is turned into an empty text here, before any date formatting is tried on it.
    const db::Value& emissao = st.fieldByName("EMISSAO");
    d.emissao =
        emissao.isNull() ? QString() : emissao.asDate().toString(QStringLiteral("dd/MM/yyyy"));
    d.hora = t("HORA");
    d.cnpj = t("CNPJ_CPF");
    d.ie = t("IE_RG");
    d.razao = t("NOME");
    d.endereco = t("ENDERECO");
    d.numero_endereco = t("NUMERO_ENDERECO");
    d.complemento = t("COMPLEMENTO");
    d.bairro = t("BAIRRO");
    d.cep = t("CEP");
    d.cidade = t("CIDADE_TRANSPORTADORA");
    d.estado = t("ESTADO_TRANSPORTADORA");
    d.ciot = t("NUMERO_CIOT");
    d.rntrc = t("TRA_RNTRC");
    d.peso = st.fieldByName("PESO_TOTAL_MERCADORIA").asDouble();
    d.valor = st.fieldByName("VALOR_TOTAL_MERCADORIA").asDouble();
    // Takes the content of the qrCodMDFe element, with or without a CDATA wrapper, up to the first
    // "<" or "]". A file without the element gives an empty capture, and the printout then leaves
    // the QR code out and widens the issuer's text.
    static const QRegularExpression kQr(QStringLiteral("<qrCodMDFe>(?:<!\\[CDATA\\[)?([^<\\]]+)"));
    d.qrcode = kQr.match(st.fieldByName("ARQUIVO_XML").asString()).captured(1).trimmed();
    // The stored name of the signed file. It serves twice: its digits are the access key on the
    // paper, and the mail finds the file to attach by it.
    d.identificacao = t("IDENTIFICACAO_ARQUIVO_XML");
    d.protocolo = t("PROTOCOLO_ENVIO");
    d.observacao = t("OBSERVACAO");
    d.tipo_documento = t("TIPO_DOCUMENTO");
    d.status = t("STATUS");
    d.uf_descarregamento = t("UF_FINAL_DESCARREGAMENTO");
    d.placas = {t("PLACA_VEICULO_TRACAO"), t("PLACA_REBOQUE_01"), t("PLACA_REBOQUE_02")};
    d.total_documentos = st.fieldByName("TOTAL_DOCUMENTOS").asInteger();
    d.estado_carregamento = t("ESTADO_CARREGAMENTO");
    st.close();
    db::Statement c(dm->Firebird, kCondutoresMdfe);
    c.param("EMPRESA") = empresa;
    c.param("SERIE") = serie;
    c.param("NUMERO") = numero;
    c.execute();
    // CPF and name are added in the same turn, which keeps the two lists in step; the order is the
    // query's, highest SEQ first.
    while (c.next()) {
        d.cpfs << c.field(0).asString().trimmed();
        d.nomes << c.field(1).asString().trimmed();
    }
    c.close();
    return d;
}

// Draws the whole page with fixed coordinates inside a single header band, with y as the cursor
// that moves down block by block. The caller must keep the returned report alive while a
// report::Job refers to it, since the job is given only the raw pointer.
std::unique_ptr<report::Report> monta_impressao(const ImpressaoMdfe& d) {
    using report::Element;
    using report::Font;
    auto r = std::make_unique<report::Report>();
    // The title is used again outside: as the title of the preview or print and in the PDF's own
    // data.
    r->title = QStringLiteral("DAMDFE ") + QString::number(d.numero);
    r->page = report::PageSetup::a4();
    r->page.marginLeftMm = r->page.marginTopMm = r->page.marginRightMm = r->page.marginBottomMm = 5;
    // There are no data rows in this report, as all its content sits in the page header band; it
    // has to come out all the same.
    r->printWhenEmpty = true;
    // The halves and the sevenths below are cut from this width, so paper and margins are set
    // before it is read.
    const double largura = r->page.contentWidthPx();
    const Font rotulo{QStringLiteral("Arial"), 7};
    const Font valor{QStringLiteral("Arial"), 9};
    const Font negrito{QStringLiteral("Arial"), 9, true};

    // The height of 0 is provisional: the number of drivers changes how far down the page goes, so
    // the real height is set at the very end.
    report::Band& b = r->addBand(report::BandKind::PageHeader, QStringLiteral("rlbcabecalho"), 0);
    // One counter for both lambdas gives each element its own name: a text may become t1 and the
    // box after it c2.
    int n = 0;
    // The label's height follows its font: 9 points give 9 * 1.6 + 2 = 16.4, and 7 points give
    // 13.2. Rows closer together than that would overlap.
    const auto texto = [&](double x, double y, double w, const QString& t, Font f = {}) {
        b.add(Element::label(QStringLiteral("t%1").arg(++n), QRectF(x, y, w, f.pointSize * 1.6 + 2),
                             t, f));
    };
    const auto caixa = [&](double x, double y, double w, double h) {
        b.add(Element::box(QStringLiteral("c%1").arg(++n), QRectF(x, y, w, h)));
    };
    // A box 32 high with the small legend at y + 2 and the content at y + 14. A 9-point content
    // ends at y + 30.4, just inside the box, so a larger font needs a taller one.
    const auto campo = [&](double x, double y, double w, const QString& legenda,
                           const QString& conteudo) {
        caixa(x, y, w, 32);
        texto(x + 3, y + 2, w - 6, legenda, rotulo);
        texto(x + 3, y + 14, w - 6, conteudo, valor);
    };

    // 1. The issuer: the company, as the document names it; its QR code at the right.
    const double metade = largura / 2;
    // Ends 4 short of the middle to leave a gap between the halves. Its height of 176 matches the
    // right side, where the control box starts at 44 and is 132 high.
    caixa(0, 0, metade - 4, 176);
    // Without this test a manifest whose stored file has no QR address would ask for a barcode of
    // an empty text.
    if (!d.qrcode.isEmpty()) {
        b.add(Element::barcodeOf(QStringLiteral("imgqrcode"), QRectF(metade - 128, 50, 120, 120),
                                 report::BarcodeKind::QrCode, d.qrcode));
    }
    // Width for the lines that run beside the QR code. They start at 5, so metade - 140 ends them
    // at metade - 135, clear of the code, which starts at metade - 128. The first two lines keep
    // the full width because they end at about 42, above the code's top at 50.
    const double ao_lado = d.qrcode.isEmpty() ? metade - 14 : metade - 140;
    texto(5, 3, metade - 14, d.razao, Font{QStringLiteral("Arial"), 11, true});
    texto(5, 26, metade - 14,
          QStringLiteral("CNPJ: ") + d.cnpj + QStringLiteral("   IE: ") + d.ie +
              QStringLiteral("   RNTRC: ") + d.rntrc,
          valor);
    texto(5, 44, ao_lado, QStringLiteral("Razão Social: ") + d.razao, valor);
    texto(
        5, 62, ao_lado,
        QStringLiteral("Logradouro: ") + d.endereco + QStringLiteral("   Nº: ") + d.numero_endereco,
        valor);
    texto(5, 80, ao_lado, QStringLiteral("Complemento: ") + d.complemento, valor);
    texto(5, 98, ao_lado, QStringLiteral("Bairro: ") + d.bairro, valor);
    texto(5, 116, ao_lado,
          QStringLiteral("UF: ") + d.estado + QStringLiteral("   Município: ") + d.cidade +
              QStringLiteral("   CEP: ") + d.cep,
          valor);

    // 2. and 3. The title, the control box with the barcode and, across the box, the warning.
    caixa(metade, 0, metade, 40);
    texto(metade + 5, 2, metade - 10, QStringLiteral("DAMDFE"),
          Font{QStringLiteral("Arial"), 14, true});
    texto(metade + 5, 24, metade - 10,
          QStringLiteral("Documento Auxiliar de Manifesto Eletrônico de Documentos Fiscais"),
          rotulo);
    caixa(metade, 44, metade, 132);
    texto(metade + 5, 46, metade - 10, QStringLiteral("CONTROLE DO FISCO"), rotulo);
    // Letters and the extension fall away, leaving the digits of the file's name; the cut at 44 is
    // the length of an access key, so further digits in the name do not reach the barcode. A
    // manifest with no file name yet gives an empty text and no bars.
    const QString chave = extrai_somente_numeros(d.identificacao).left(44);
    if (!chave.isEmpty()) {
        // Wide modules and a quiet zone inside the box, so that a scan of the paper reads it.
        Element barras = Element::barcodeOf(QStringLiteral("imgcodigo_barras"),
                                            QRectF(metade + 4, 58, metade - 8, 52),
                                            report::BarcodeKind::Code128, chave);
        barras.quietZone = 10;
        b.add(std::move(barras));
    }
    // A closed manifest counts as authorised, since closing is only accepted after authorisation.
    // Any other status, the cancelled one included, prints the warning across the box.
    const bool autorizado =
        d.status == QLatin1String("MDFE Autorizado") || d.status == QLatin1String("MDFE Encerrado");
    if (!autorizado) {
        // Starts at 126, while the bars end at 58 + 52 = 110, which leaves room for the tilt given
        // to it below.
        Element aviso = Element::label(
            QStringLiteral("lblnao_autorizado"), QRectF(metade + 20, 126, metade - 40, 30),
            QStringLiteral("Manifesto não Autorizado pela SEFAZ"),
            Font{QStringLiteral("Arial"), 14, true}, report::Align::Center);
        // Below the bars, so that a scan of the page still reads them.
        aviso.rotation = 8;
        aviso.color = 0xFFC00000;
        b.add(std::move(aviso));
    }

    // 4. Key and protocol.
    double y = 182;
    // The same digits as the barcode, split into groups for reading; both come from the file's
    // name, so paper and bars show one key.
    campo(0, y, metade - 4, QStringLiteral("CHAVE DE ACESSO"),
          chave_mdfe_formatada(d.identificacao));
    campo(metade, y, metade, QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO"), d.protocolo);

    // 5. Identification.
    y += 38;
    // The divisor, the two lists and the loop's limit all say seven; a new column has to be added
    // to each of them.
    const double w7 = largura / 7;
    // Legends and contents are paired by position, so the order here must be kept in valores5.
    const QStringList titulos5 = {QStringLiteral("Modelo"),
                                  QStringLiteral("Série"),
                                  QStringLiteral("Número"),
                                  QStringLiteral("FL"),
                                  QStringLiteral("Data e Hora da Emissão"),
                                  QStringLiteral("UF. Carreg."),
                                  QStringLiteral("UF. Descarreg.")};
    const QStringList valores5 = {QStringLiteral("58"),
                                  d.serie,
                                  QString::number(d.numero),
                                  QStringLiteral("1/1"),
                                  d.emissao + QLatin1Char(' ') + d.hora,
                                  d.estado_carregamento,
                                  d.uf_descarregamento};
    for (int i = 0; i < 7; ++i) {
        campo(i * w7, y, w7, titulos5[i], valores5[i]);
    }

    // 6. and 7. The modal and the quantities.
    y += 38;
    texto(0, y, largura, QStringLiteral("Modal Rodoviário de Carga"), negrito);
    y += 20;
    // A manifest carries one kind of document, so the whole count goes to a single column. With 12
    // documents, "NFe" prints 0 under CT-e and 12 under NF-e; any other type prints them the other
    // way round.
    const bool nfe = d.tipo_documento == QLatin1String("NFe");
    const QString documentos = QString::number(d.total_documentos);
    // Also a seventh of the width, as this row has seven fields like the one above.
    const double w6 = largura / 7;
    const QStringList titulos7 = {QStringLiteral("CIOT"),      QStringLiteral("Qtd. CT-e"),
                                  QStringLiteral("Qtd. CTRC"), QStringLiteral("Qtd. NF-e"),
                                  QStringLiteral("Qtd. NF"),   QStringLiteral("Peso Total"),
                                  QStringLiteral("Valor da Carga")};
    const QStringList valores7 = {d.ciot,
                                  nfe ? QStringLiteral("0") : documentos,
                                  QStringLiteral("0"),
                                  nfe ? documentos : QStringLiteral("0"),
                                  QStringLiteral("0"),
                                  ui::formataNumero(d.peso, 2),
                                  ui::formataNumero(d.valor, 2)};
    for (int i = 0; i < 7; ++i) {
        campo(i * w6, y, w6, titulos7[i], valores7[i]);
    }

    // 8. Vehicles and drivers, one line each.
    y += 40;
    // At least three lines, for the tractor and the two trailers; more drivers stretch both boxes
    // together. Five drivers give 30 + 5 * 15 = 105, and the fifth line, starting at 28 + 4 * 15 =
    // 88, ends at 104.4, inside the box.
    const int linhas = std::max<int>(3, static_cast<int>(d.nomes.size()));
    const double altura = 30 + linhas * 15;
    caixa(0, y, metade - 4, altura);
    texto(5, y + 2, 100, QStringLiteral("Veículo"), negrito);
    texto(5, y + 16, 120, QStringLiteral("Placa"), rotulo);
    texto(130, y + 16, 120, QStringLiteral("RNTRC"), rotulo);
    // Walks the list rather than a fixed three, and an absent trailer leaves its line blank.
    for (int i = 0; i < d.placas.size(); ++i) {
        texto(5, y + 28 + i * 15, 120, d.placas[i], valor);
    }
    caixa(metade, y, metade, altura);
    texto(metade + 5, y + 2, 100, QStringLiteral("Condutor"), negrito);
    texto(metade + 5, y + 16, 120, QStringLiteral("CPF"), rotulo);
    texto(metade + 130, y + 16, metade - 135, QStringLiteral("Nome"), rotulo);
    // cpfs is read with the index of nomes, which holds because le_impressao fills both together.
    for (int i = 0; i < d.nomes.size(); ++i) {
        texto(metade + 5, y + 28 + i * 15, 120, d.cpfs[i], valor);
        texto(metade + 130, y + 28 + i * 15, metade - 135, d.nomes[i], valor);
    }

    // 9. and 10.
    y += altura + 8;
    texto(0, y, largura, QStringLiteral("  0   Vale Pedágio(s)"), valor);
    y += 20;
    caixa(0, y, largura, 80);
    texto(0, y + 2, largura, QStringLiteral("  Observação"), negrito);
    // A memo instead of a label, as the remark can be long; it starts 20 down and is 56 high, so
    // it stays within the box of 80.
    Element obs = Element::memo(QStringLiteral("memobservacao"),
                                QRectF(8, y + 20, largura - 16, 56), d.observacao, valor, false);
    b.add(std::move(obs));
    // Set last, when y has taken in the drivers' lines: the box of 80 and 4 more below it.
    b.height = y + 84;
    return r;
}

// Writes the same layout as the printed one to a file. On letter paper only the sheet is
// exchanged: the elements keep the positions already worked out on the A4 width.
void grava_pdf_impressao(const ImpressaoMdfe& d, const QString& arquivo) {
    const auto r = monta_impressao(d);
    // The mailed file takes the paper chosen at login (83: letter).
    if (papel_relatorio_tipo == 83) {
        // A copy, not a reference: the next line replaces r->page, and the margins are taken from
        // here because a new page setup brings its own.
        const report::PageSetup a4 = r->page;
        r->page = report::PageSetup::letter();
        r->page.marginLeftMm = a4.marginLeftMm;
        r->page.marginTopMm = a4.marginTopMm;
        r->page.marginRightMm = a4.marginRightMm;
        r->page.marginBottomMm = a4.marginBottomMm;
    }
    // The job holds a plain pointer to the report, so r has to live until writePdf returns, as it
    // does here.
    report::Job job;
    job.reports.push_back(r.get());
    report::writePdf(job, arquivo, {r->title, QStringLiteral("Zentorix")});
}

// ---- the window

class Tfrmmov_manifesto_documento_fiscal_gerenciar : public TfrmGerenciamentoDocumentos {
public:
    // The names given to adicionaBotao are those the declaration lists, so a renamed button must
    // be renamed in both. The closing button goes by "btninutilizar", though its caption and
    // handler close the manifest. concluiBotoes comes after the last button is added.
    explicit Tfrmmov_manifesto_documento_fiscal_gerenciar(QWidget* pai)
        : TfrmGerenciamentoDocumentos(pai, declaracao_mdfe()) {
        fiscal::configura_componente_mdfe();
        adicionaBotao("btnenviar", QStringLiteral("Enviar"), [this] { btnenviarClick(); });
        adicionaBotao("btnconsultar", QStringLiteral("Consultar"), [this] { btnconsultarClick(); });
        adicionaBotao("btncancelar", QStringLiteral("Cancelar"), [this] { btncancelarClick(); });
        adicionaBotao("btninutilizar", QStringLiteral("Encerrar"), [this] { btnencerrarClick(); });
        adicionaBotao("btnvisualizar", QStringLiteral("Visualizar"), [this] { imprime(1); });
        adicionaBotao("btnimprimir", QStringLiteral("Imprimir"), [this] { imprime(2); });
        adicionaBotao("btnenviar_email", QStringLiteral("E-mail"),
                      [this] { btnenviar_emailClick(); });
        adicionaBotao("btnsair", QStringLiteral("Sair"), [this] { reject(); });
        concluiBotoes();
        verificaAoMostrar([] { return true; }, [this] { FormShow(); });
    }

    // The unloading municipality of the manifest's last document row (0 without one).
    int cidade_descarregamento_final(int serie_doc, int numero_doc) {
        // The highest SEQ stands for the last document, so the result follows the order of entry
        // and not the route. btnencerrarClick declares this city as the place of closing.
        db::Statement st(dm->Firebird, R"sql(SELECT FIRST 1 CIDADE_DESCARREGAMENTO
  FROM MOV_IT_MANIFESTO_DOCUMENTO
 WHERE EMPRESA = :EMPRESA AND SERIE = :SERIE AND NUMERO = :NUMERO
 ORDER BY SEQ DESC)sql");
        st.param("EMPRESA") = empresa_atual;
        st.param("SERIE") = serie_doc;
        st.param("NUMERO") = numero_doc;
        st.execute();
        const int cidade = st.next() ? st.field(0).asInteger() : 0;
        st.close();
        return cidade;
    }

    // An IBGE municipality code begins with the two digits of its state: 3550308 gives 35. A city
    // of 0 gives 0, so a manifest without documents yields no state either.
    static int codigo_uf_descarregamento_final(int cidade) {
        return QString::number(cidade).left(2).toInt();
    }

private:
    // A copy of what an operation needs from a row, so that it does not depend on the cursor once
    // messages are shown, rows are written or the filter is applied again.
    struct Linha {
        int serie = 0;
        int numero = 0;
        // The batch number handed to the component when sending; 0 when the list is closed or
        // empty.
        int lote = 0;
        // Name of the signed file inside the MDF-e documents folder, without the folder.
        QString identificacao;
        QString status;
    };

    void FormShow() {
        IndiceAtual = declaracao_.indice_inicial;
        selecionaFiltro(declaracao_.filtro_inicial);
        carrega_dados_sessao();
    }

    Linha linhaAtual() {
        // The values are placed by position, in the order of Linha's fields; a field added to the
        // struct in the middle shifts them. The dataset is tested before NUMERO_LOTE is read
        // directly from it.
        return {serie(), numero(),
                cds_.active() && !cds_.isEmpty() ? cds_.fieldByName("NUMERO_LOTE").asInteger() : 0,
                campo("IDENTIFICACAO_ARQUIVO_XML").trimmed(), status()};
    }

    // One component serves the whole program and keeps the last manifest, event and answers.
    // Whoever uses it must load first and read the answers before the next load.
    static mdfe::TZxMDFe& componente() { return componentes_fiscais().ZxMDFe; }

    // Clears the component's manifests and loads the row's signed file.
    static void carregaMdfe(const QString& identificacao) {
        // The configuration is repeated at each load, not just when the window opens, because the
        // component is shared and its settings may have changed in between.
        fiscal::configura_componente_mdfe();
        // Without clearing, an earlier manifest would stay at position 0, which is the one that
        // enviaUm and novoEvento read, and an event would go out under the wrong key. A load that
        // throws is caught by the callers.
        componente().Manifestos.Clear();
        componente().Manifestos.CarregaArquivo(
            (fiscal::pasta_documentos_mdfe() + QLatin1Char('/') + identificacao).toStdString());
    }

    // Quotes the status of the row now selected, so it has to be called before the list moves.
    QString recusaStatus(const QString& cauda) {
        return QStringLiteral("Manifesto com Status ") + aspas(status()) + cauda;
    }

    // The progress window and the list's display restored on every way out of a run.
    struct Andamento {
        Tfrmmov_manifesto_documento_fiscal_gerenciar* j;
        // True only for the batch send. The other operations work on one row and leave the list
        // displayed.
        bool suspende;
        Andamento(Tfrmmov_manifesto_documento_fiscal_gerenciar* janela, const QString& texto,
                  bool lista)
            : j(janela), suspende(lista) {
            // What the constructor starts, the destructor ends, whether the block is left
            // normally, by return or by an exception. The block's braces therefore decide whether
            // a message appears over the progress window or after it has closed.
            inicia_barra_progresso(0, texto);
            if (suspende) {
                j->suspendeLista(true);
            }
        }
        ~Andamento() {
            // Undone in the reverse order of the constructor, and the list only if this object
            // suspended it.
            if (suspende) {
                j->suspendeLista(false);
            }
            finaliza_barra_progresso();
        }
    };

    // ---- sending

    void btnenviarClick() {
        // The handlers take a number of 0 or less as an empty list.
        if (numero() <= 0) {
            focaGrade(QStringLiteral("Não Existem Manifestos a serem Enviados. Verifique..."));
            return;
        }
        // The comparison is exact, on the stored spelling "MDFE Gerado"; the message's "MDFe" is
        // for display only.
        if (status() != QLatin1String("MDFE Gerado")) {
            focaGrade(
                recusaStatus(QStringLiteral(". Somente é Possível Enviar Manifestos com Status ") +
                             aspas(QStringLiteral("MDFe Gerado")) + QStringLiteral(".")));
            return;
        }
        if (!mostra_confirmacao(
                QStringLiteral("Desejas Realmente Enviar o(s) Manifestos do Lote Nº ") +
                campo("NUMERO_LOTE") + QStringLiteral(" ?"))) {
            return;
        }
        // The rows are copied before the first send, so the loop over them no longer depends on
        // the cursor while rows change status.
        std::vector<Linha> linhas;
        for (cds_.first(); !cds_.eof(); cds_.next()) {
            linhas.push_back(linhaAtual());
        }
        // The walk leaves the cursor past the last row; this puts it back on a real one.
        cds_.first();
        bool falhou = false;
        {
            // The inner block ends before the success message, so the progress window is gone and
            // the list is back when it shows.
            Andamento andamento(this, QStringLiteral("Enviando os Dados. Aguarde..."), true);
            for (const Linha& l : linhas) {
                // The list may hold rows in another status; only those read as generated go on to
                // be claimed.
                if (l.status != QLatin1String("MDFE Gerado")) {
                    continue;
                }
                // One another workstation is sending, or sent since the list was read, is
                // theirs.
                const auto reserva = reservaParaEnvio(l.serie, l.numero, l.status);
                // Without a reservation the row is skipped and does not count as a failure. With
                // one, the transaction lives for this turn of the loop: enviaUm writes the answer
                // in it or rolls it back.
                if (reserva && !enviaUm(l, *reserva)) {
                    falhou = true;
                }
            }
        }
        if (!falhou) {
            mostra_mensagem(QStringLiteral("MDFe(s) autorizado(s) com sucesso!"));
        }
        // The authorised ones are shown even after a failure; those refused keep their status and
        // are found under their own filter.
        selecionaFiltro(kFiltroAutorizados);
    }

    // The row claimed by `reserva`, committed with the answer.
    bool enviaUm(const Linha& l, db::Transaction& reserva) {
        // Sends one manifest and returns true only when it was confirmed and its row was written.
        // An exception does not leave here: its text is kept as the last resort for the reason
        // shown to the user, and the loop in btnenviarClick goes on to the next row.
        mdfe::TZxMDFe& c = componente();
        mdfe::TWebServicesMDFe& ws = c.WebServices();
        QString erro;
        bool ok = false;
        try {
            carregaMdfe(l.identificacao);
            ok = c.EnviaLoteNumero(l.lote, false, false);
        } catch (const std::exception& e) {
            erro = qtexto(e.what());
        }
        // A batch can be accepted while the manifest inside it is refused, so ok is not enough:
        // the manifest itself must be confirmed. The count is tested first because a failed load
        // leaves nothing at position 0.
        if (ok && c.Manifestos.Count() > 0 && c.Manifestos.ObtemItem(0).Confirmado()) {
            const mdfe::Manifesto& m = c.Manifestos.ObtemItem(0);
            // The manifest's own protocol comes first; the one in the batch's answer is used only
            // when the manifest brought none.
            const QString protocolo = !m.MDFe.procMDFe.nProt.empty()
                                          ? qtexto(m.MDFe.procMDFe.nProt)
                                          : qtexto(ws.Retorno->Protocolo);
            // The write goes through the transaction that holds the claim, so that status, receipt
            // and protocol are saved together with the release of the row.
            return gravaPorChave(
                l.serie, l.numero,
                {{"STATUS", db::Value(QStringLiteral("MDFE Autorizado"))},
                 {"NUMERO_RECIBO", db::Value(qtexto(ws.Retorno->Recibo).trimmed())},
                 {"PROTOCOLO_ENVIO", db::Value(protocolo)}},
                &reserva);
        }
        // The authority's code and reason of this manifest: its protocol's, the batch's, or the
        // error's own text when nothing came back.
        QString motivo;
        // The closest reason wins. In the batch tests below, 104 (batch processed) and 103 (batch
        // received) are passed over, as they report success of the batch and would explain nothing
        // about a refusal.
        if (c.Manifestos.Count() > 0 && c.Manifestos.ObtemItem(0).MDFe.procMDFe.cStat != 0) {
            const mdfe::TProcMDFe& p = c.Manifestos.ObtemItem(0).MDFe.procMDFe;
            motivo = QString::number(p.cStat) + QStringLiteral(" - ") + qtexto(p.xMotivo);
        } else if (ws.Retorno->cStat != 0 && ws.Retorno->cStat != 104) {
            motivo = QString::number(ws.Retorno->cStat) + QStringLiteral(" - ") +
                     qtexto(ws.Retorno->xMotivo);
        } else if (ws.Envio->cStat != 0 && ws.Envio->cStat != 103) {
            motivo = QString::number(ws.Envio->cStat) + QStringLiteral(" - ") +
                     qtexto(ws.Envio->xMotivo);
        } else {
            motivo = erro;
        }
        reserva.rollback();  // free for another send while the message waits
        mostra_mensagem(QStringLiteral("O Sistema Encontrou Problemas ao Enviar o Manifesto Nº ") +
                        QString::number(l.numero) + QStringLiteral(". Verifique...\r\rMotivo..: ") +
                        motivo);
        // Lets the window handle its pending events, repainting among them, before the next
        // manifest of the loop is sent.
        QCoreApplication::processEvents();
        return false;
    }

    // ---- situation query

    // The protocol of the registered event of that type among those the answer lists.
    static QString protocoloEvento(const mdfe::TMDFeConsulta& c, fiscal::TdfeTipoEvento tipo) {
        // The event type is accepted from the answer or from the event itself, as either may carry
        // it. The first match with a protocol ends the search; with none the result is empty, and
        // the caller still corrects the status.
        for (const auto& ev : c.procEventoMDFe) {
            for (const mdfe::TRetInfEventoMDFe& r : ev->retEvento) {
                if ((r.tpEvento == tipo || ev->InfEvento.tpEvento == tipo) && !r.nProt.empty()) {
                    return qtexto(r.nProt);
                }
            }
        }
        return {};
    }

    // Asks the authority how the manifest stands and brings the row into line. This is also the
    // way to recover when an operation was accepted there but its answer never reached the row.
    void btnconsultarClick() {
        if (numero() <= 0) {
            focaGrade(QStringLiteral("Não Existem Manifestos a serem Consultados. Verifique..."));
            return;
        }
        if (status() == QLatin1String("MDFE Pendente")) {
            focaGrade(recusaStatus(QStringLiteral(". Impossível Consultar o Manifesto.")));
            return;
        }
        if (!mostra_confirmacao(QStringLiteral("Desejas Realmente Consultar o Manifesto ?"))) {
            return;
        }
        // Taken before the query, since the messages and the update below must speak of the
        // manifest that was asked about.
        const Linha l = linhaAtual();
        QString erro;
        {
            // The block closes before any message is shown, so the progress window does not stay
            // open behind them.
            Andamento andamento(this, QStringLiteral("Consultando o Manifesto. Aguarde..."), false);
            try {
                carregaMdfe(l.identificacao);
                // Returns nothing that is used here: the answer stays in the component's Consulta,
                // read below.
                componente().ConsultaSituacao();
            } catch (const std::exception& e) {
                // A file that cannot be read or a query that failed: said like the authority's
                // refusals, and the list shown again.
                erro = qtexto(e.what());
            }
        }
        if (!erro.isEmpty()) {
            mostra_mensagem(
                QStringLiteral("O Sistema Encontrou Problemas ao Consultar o Manifesto Nº ") +
                QString::number(l.numero) + QStringLiteral(". Verifique...\r\rMotivo..: ") + erro);
            reaplicaFiltroAtual();
            return;
        }
        // A reference into the shared component, valid for this use because nothing loads or
        // queries again before the method ends.
        const mdfe::TMDFeConsulta& c = *componente().WebServices().Consulta;
        const QString n = QString::number(l.numero);
        const QString motivo = qtexto(c.xMotivo);
        // 100 means authorised. The authority's word prevails over whatever other status the row
        // had, and the protocol is stored along with it; a row already authorised is only
        // reported.
        if (c.cStat == 100) {
            if (l.status != QLatin1String("MDFE Autorizado")) {
                // The message of success depends on the write, so the user is not told of a change
                // the row did not receive.
                if (gravaPorChave(l.serie, l.numero,
                                  {{"STATUS", db::Value(QStringLiteral("MDFE Autorizado"))},
                                   {"PROTOCOLO_ENVIO", db::Value(qtexto(c.Protocolo))}})) {
                    mostra_mensagem(QStringLiteral("O Manifesto Nº ") + n +
                                    QStringLiteral(" foi Autorizada com Sucesso. Verifique...\r\r"
                                                   "Retorno da Resposta..: ") +
                                    motivo);
                }
            } else {
                mostra_mensagem(QStringLiteral("O Manifesto Nº ") + n +
                                QStringLiteral(" Encontra-se Autorizada. Verifique...\r\r"
                                               "Retorno da Resposta..: ") +
                                motivo);
            }
        } else if (c.cStat == 101 || c.cStat == 132) {
            // Cancelled or closed at the authority: the row follows, with the protocol of the
            // event the answer lists, so a lost answer can be set right.
            const bool cancelado = c.cStat == 101;
            const QString novo =
                cancelado ? QStringLiteral("MDFE Cancelado") : QStringLiteral("MDFE Encerrado");
            // A row already in the right status is left alone, so a protocol it holds is not
            // replaced by an empty one when the answer lists no event.
            if (l.status != novo) {
                const QString prot = protocoloEvento(
                    c, cancelado ? fiscal::tevCancelamento : fiscal::tevEncerramento);
                // Only the column of the event that took place is written: the cancellation's for
                // 101, the closing's for 132.
                gravaPorChave(l.serie, l.numero,
                              {{"STATUS", db::Value(novo)},
                               {cancelado ? "PROTOCOLO_CANCELAMENTO" : "PROTOCOLO_ENCERRAMENTO",
                                db::Value(prot)}});
            }
            mostra_mensagem(QStringLiteral("Manifesto Nº ") + n +
                            QStringLiteral(".\r\rMotivo..: ") + motivo);
        } else {
            // Any other code is shown and changes nothing in the row.
            mostra_mensagem(
                QStringLiteral("O Sistema Encontrou Problemas ao Consultar o Manifesto Nº ") + n +
                QStringLiteral(". Verifique...\r\rMotivo..: ") + motivo);
        }
        // The status may have changed, and the row may no longer belong under the selected filter.
        reaplicaFiltroAtual();
    }

    // ---- events

    // A new event of the batch on the loaded manifest: key, company, now, sequence 1.
    static mdfe::TInfEventoMDFe& novoEvento(fiscal::TdfeTipoEvento tipo) {
        // Needs a manifest loaded by carregaMdfe. The reference returned points into the batch's
        // list and holds only until the next call clears it, so the caller fills in detEvento at
        // once and then calls enviaEvento.
        mdfe::TZxMDFe& c = componente();
        const mdfe::Manifesto& m = c.Manifestos.ObtemItem(0);
        mdfe::TEventoMDFe& lote = c.EventoMDFe();
        // The batch is emptied so that it carries just this event. That also drops the answer of
        // the previous one, which enviaEvento would otherwise read at the front.
        lote.Evento.clear();
        lote.Evento.emplace_back();
        mdfe::TInfEventoMDFe& e = lote.Evento.back().InfEvento;
        // The key comes from the signed file, not from the row, so the event refers to the very
        // document that was loaded.
        e.chMDFe = m.NumID();
        e.CNPJ = extrai_somente_numeros(fiscal::campo_empresa("CNPJ_CPF")).toStdString();
        // The clock is read once: taking date and time from separate readings could mix two days
        // around midnight.
        const QDateTime agora = relogio();
        e.dhEvento = fiscal::CodificaDataHora(agora.date().year(), agora.date().month(),
                                              agora.date().day(), agora.time().hour(),
                                              agora.time().minute(), agora.time().second());
        e.tpEvento = tipo;
        e.nSeqEvento = 1;
        return e;
    }

    // The registered event's protocol; empty (and the reason in `motivo`) when refused.
    static QString enviaEvento(QString& motivo) {
        // Sends the event left by novoEvento. Success is judged by the protocol, not by the return
        // value alone, so an accepted call without a protocol is treated as a refusal.
        mdfe::TZxMDFe& c = componente();
        mdfe::TEventoMDFe& lote = c.EventoMDFe();
        QString erro;
        bool ok = false;
        try {
            ok = c.EnviaEvento(1);
        } catch (const std::exception& e) {
            erro = qtexto(e.what());
        }
        // The answer is read even after an exception, as it may hold the authority's reason; the
        // pointer is null when the batch is empty.
        const mdfe::TRetInfEventoMDFe* r =
            lote.Evento.empty() ? nullptr : &lote.Evento.front().RetInfEvento;
        if (ok && r && !r->nProt.empty()) {
            return qtexto(r->nProt);
        }
        // The authority's reason comes first and the exception's text is added after a space. With
        // neither, motivo stays empty and the caller's message ends without a reason.
        motivo = r && r->cStat != 0 && !r->xMotivo.empty() ? qtexto(r->xMotivo) : QString();
        if (!erro.isEmpty()) {
            motivo += (motivo.isEmpty() ? QString() : QStringLiteral(" ")) + erro;
        }
        return {};
    }

    // The reason is asked for before anything is loaded or sent, and the row is written only once
    // the authority has returned a protocol. If that write fails, no success is announced, and a
    // later query can still set the row right.
    void btncancelarClick() {
        if (numero() <= 0) {
            focaGrade(QStringLiteral("Não Existem Manifestos a serem Cancelados. Verifique..."));
            return;
        }
        if (status() != QLatin1String("MDFE Autorizado") &&
            status() != QLatin1String("MDFE Encerrado")) {
            focaGrade(
                recusaStatus(QStringLiteral(". Somente é Possível Cancelar Manifesto com Status ") +
                             aspas(QStringLiteral("MDFe Autorizado")) + QStringLiteral(".")));
            return;
        }
        if (!mostra_confirmacao(QStringLiteral("Desejas Realmente Cancelar o Manifesto ?"))) {
            return;
        }
        // The input dialog is driven through globals: type, size and title go in, and
        // texto_retorno brings the answer. It is emptied first so that the answer of an earlier
        // dialog cannot pass as this cancellation's reason.
        tipo_campo_consulta = QStringLiteral("ftString");
        texto_retorno.clear();
        tamanho_campo_consulta = 100;
        titulo_campo_consulta = QStringLiteral("Digite o Motivo do Cancelamento do MDFe");
        mostra_consulta(this);
        titulo_tela_atual = windowTitle();
        // Trimmed before it is measured, so blanks do not help to reach the minimum.
        const QString motivo_digitado = texto_retorno.trimmed().toUpper().left(100);
        // "ERRO NA ROTA" has 12 characters and is refused. An empty answer also ends here, before
        // anything is sent.
        if (motivo_digitado.size() < 15) {
            focaGrade(
                QStringLiteral("O Motivo do Cancelamento do MDFe deve conter no Mínimo 15 "
                               "Caracteres. Verifique..."));
            return;
        }
        const Linha l = linhaAtual();
        {
            Andamento andamento(this, QStringLiteral("Cancelando o Manifesto. Aguarde..."), false);
            // The text without accents is both sent and stored, so the row keeps exactly what the
            // authority received.
            const QString sem_acentos = remove_acentos(motivo_digitado).trimmed();
            QString protocolo, motivo;
            try {
                carregaMdfe(l.identificacao);
                mdfe::TInfEventoMDFe& e = novoEvento(fiscal::tevCancelamento);
                e.detEvento.xJust = sem_acentos.toStdString();
                // The authorisation protocol is taken from the loaded file, whereas
                // btnencerrarClick takes it from the row.
                e.detEvento.nProt = componente().Manifestos.ObtemItem(0).MDFe.procMDFe.nProt;
                protocolo = enviaEvento(motivo);
            } catch (const std::exception& e) {
                motivo = qtexto(e.what());
            }
            if (!protocolo.isEmpty()) {
                if (gravaPorChave(l.serie, l.numero,
                                  {{"STATUS", db::Value(QStringLiteral("MDFE Cancelado"))},
                                   {"MOTIVO_CANCELAMENTO", db::Value(sem_acentos)},
                                   {"PROTOCOLO_CANCELAMENTO", db::Value(protocolo)}})) {
                    mostra_mensagem(QStringLiteral("Manifesto Nº ") + QString::number(l.numero) +
                                    QStringLiteral(" Cancelado com Sucesso. Verifique..."));
                }
            } else {
                mostra_mensagem(
                    QStringLiteral("O Sistema Encontrou Problemas ao Cancelar o Manifesto Nº ") +
                    QString::number(l.numero) + QStringLiteral(". Verifique...\r\rMotivo..: ") +
                    motivo);
            }
        }
        reaplicaFiltroAtual();
    }

    // Declares the transport finished, with today's date and the unloading city of the last
    // document. Only an authorised manifest gets this far; the row changes only if the event's
    // protocol comes back.
    void btnencerrarClick() {
        if (numero() <= 0) {
            focaGrade(QStringLiteral("Não Existem Manifestos a serem Encerrados. Verifique..."));
            return;
        }
        if (status() != QLatin1String("MDFE Autorizado")) {
            focaGrade(
                recusaStatus(QStringLiteral(". Somente é Possível Encerrar Manifesto com Status ") +
                             aspas(QStringLiteral("MDFe Autorizado")) + QStringLiteral(".")));
            return;
        }
        if (!mostra_confirmacao(QStringLiteral("Deseja realmente encerrar o manifesto?"))) {
            return;
        }
        const Linha l = linhaAtual();
        // Read together with the row's copy, while the cursor is still on the manifest being
        // closed.
        const QString protocolo_envio = campo("PROTOCOLO_ENVIO").trimmed();
        {
            Andamento andamento(this, QStringLiteral("Encerrando o Manifesto. Aguarde..."), false);
            QString protocolo, motivo;
            try {
                carregaMdfe(l.identificacao);
                // Inside the try, so a failed database read is reported like a refusal of the
                // authority instead of leaving the handler.
                const int cidade = cidade_descarregamento_final(l.serie, l.numero);
                mdfe::TInfEventoMDFe& e = novoEvento(fiscal::tevEncerramento);
                e.detEvento.nProt = protocolo_envio.toStdString();
                // The closing date comes from the same clock as the event's own date and time.
                const QDate hoje = relogio().date();
                e.detEvento.dtEnc = fiscal::CodificaData(hoje.year(), hoje.month(), hoje.day());
                e.detEvento.cMun = cidade;
                e.detEvento.cUF = codigo_uf_descarregamento_final(cidade);
                protocolo = enviaEvento(motivo);
            } catch (const std::exception& e) {
                motivo = qtexto(e.what());
            }
            if (!protocolo.isEmpty()) {
                // Unlike a cancellation, a closing that succeeds shows no message of its own; the
                // list is simply applied again below.
                gravaPorChave(l.serie, l.numero,
                              {{"STATUS", db::Value(QStringLiteral("MDFE Encerrado"))},
                               {"PROTOCOLO_ENCERRAMENTO", db::Value(protocolo)}});
            } else {
                mostra_mensagem(
                    QStringLiteral("O Sistema Encontrou Problemas ao Encerrar o Manifesto Nº ") +
                    QString::number(l.numero) + QStringLiteral(". Verifique...\r\rMotivo..: ") +
                    motivo);
            }
        }
        reaplicaFiltroAtual();
    }

    // ---- printout and mail

    // 1 previews, 2 prints.
    void imprime(int destino) {
        // Read again by key rather than from the list, which lacks most of the printed fields. The
        // status is not tested: a manifest not yet authorised prints with the warning.
        const ImpressaoMdfe d = le_impressao(empresa_atual, serie(), numero());
        if (d.numero == 0) {
            mostra_mensagem(QStringLiteral(
                "Não existem dados a serem exibidos no relatório. Verifique a sua seleção..."));
            return;
        }
        const auto r = monta_impressao(d);
        // The job is moved on but still points to the report owned by r, so emite_relatorio must
        // be done with it by the time it returns.
        report::Job job;
        job.reports.push_back(r.get());
        forms::emite_relatorio(std::move(job), destino, r->title, this);
    }

    void btnenviar_emailClick() {
        const int autorizado = kFiltroAutorizados;
        // The filter's button is found by its declared name. The test below is on the selected
        // filter, not on the row's status, and a button that cannot be found refuses the mail as
        // well.
        auto* filtro = findChild<QAbstractButton*>(
            QString::fromLatin1(declaracao_.filtros[static_cast<size_t>(autorizado)].nome));
        if (!filtro || !filtro->isChecked()) {
            mostra_mensagem(
                QStringLiteral("Para enviar E-Mail da MDF-e é necessário que a mesma "
                               "esteja Autorizada. Verifique..."));
            return;
        }
        if (!mostra_confirmacao(QStringLiteral("Desejas Enviar um E-Mail do MDF-e ao Cliente ?"))) {
            return;
        }
        const ImpressaoMdfe d = le_impressao(empresa_atual, serie(), numero());
        if (d.numero == 0) {
            mostra_mensagem(
                QStringLiteral("Lançamento não Informado ou Inexistente. Verifique..."));
            return;
        }
        // The PDF is written to this folder before the mail is sent, so a folder that does not
        // exist stops everything here.
        const QString temporaria = obtem_diretorio_temp();
        if (!QFileInfo(temporaria).isDir()) {
            mostra_mensagem(QStringLiteral("O Sistema não Conseguiu Localizar o Diretório "
                                           "Temporário no Servidor. Verifique...\r\r"
                                           "Diretório..:  ") +
                            temporaria);
            return;
        }
        // A mail without the signed manifest would look complete: its file is looked for first.
        const QString xml = fiscal::pasta_documentos_mdfe() + QLatin1Char('/') + d.identificacao;
        if (!confere_anexo_email(xml)) {
            return;
        }
        // Folder and name are joined without a separator, so the folder's path must already end in
        // one. Manifest 57 becomes MDFE_57.pdf.
        const QString pdf = temporaria + QStringLiteral("MDFE_") + QString::number(d.numero) +
                            QStringLiteral(".pdf");
        grava_pdf_impressao(d, pdf);
        // The accounting address is added only when the company's setting is "2" and the address
        // is filled. Both are joined by ";", and with no main address the accounting one stands
        // alone, without a leading separator.
        QString para = fiscal::campo_empresa("EMAIL_MDFE").trimmed();
        const QString contabilidade = fiscal::campo_empresa("EMAIL_CONTABILIDADE").trimmed();
        if (fiscal::campo_empresa("ENVIA_XML_NFE_CONTABILIDADE") == QLatin1String("2") &&
            !contabilidade.isEmpty()) {
            para += (para.isEmpty() ? QString() : QStringLiteral(";")) + contabilidade;
        }
        const QString n = QString::number(d.numero);
        envia_email(dm->Firebird, QStringLiteral("Comunicado da Emissão do MDF-e ") + n,
                    QStringLiteral("Segue em anexo o Manifesto Eletrònico de Documentos Fiscais "
                                   "numero ") +
                        n + QStringLiteral(".\r\n"),
                    QStringLiteral("Normal"), QStringLiteral("Manifesto"), {para},
                    {pdf, xml});
    }
};

}  // namespace

// Formats the key for reading by cutting its digits into 16 groups: digits beginning
// 3524011234567800019558 come out as 35.2401.12.345.678/0001-95-58, followed by the series,
// number, code and check digit. Other characters in the file's name are ignored, and an empty
// input gives an empty text.
QString chave_mdfe_formatada(const QString& identificacao) {
    // The sizes add up to 44, the length of the key. The 15 separators stand between the 16
    // groups, so a change here must be matched in kSeparadores and in the loop's limit.
    static const int kGrupos[] = {2, 4, 2, 3, 3, 4, 2, 2, 3, 3, 3, 3, 3, 3, 3, 1};
    static const char kSeparadores[] = "..../----..-..-";
    const QString digitos = extrai_somente_numeros(identificacao).left(44);
    QString r;
    int pos = 0;
    // Stopping when the digits run out keeps a short key from ending in a separator: 352401 gives
    // 35.2401.
    for (int i = 0; i < 16 && pos < digitos.size(); ++i) {
        if (i > 0) {
            // The separator belongs before its group, hence i - 1; the first group has none.
            r += QLatin1Char(kSeparadores[i - 1]);
        }
        r += digitos.mid(pos, kGrupos[i]);
        pos += kGrupos[i];
    }
    return r;
}

// Registers the window's name and title with a function that builds it on request, so no window is
// created and the component is not configured at this point.
void registra_tela_gerenciar_mdfe() {
    registerScreen(QString::fromLatin1(kTelaGerMdfe), QString::fromUtf8(declaracao_mdfe().titulo),
                   [](QWidget* pai) {
                       return std::make_unique<Tfrmmov_manifesto_documento_fiscal_gerenciar>(pai);
                   });
}

}  // namespace zx::transporte
