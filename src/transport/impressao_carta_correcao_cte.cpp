/*
 * Reads a CT-e correction letter from the database once into a Carta and builds everything from
 * that single reading: the on-screen report, the PDF and the text of the mail. le_carta fills the
 * Carta, and monta_relatorio lays it out as a report that reads its detail rows straight from it,
 * so the Carta has to outlive the report. grava_pdf_carta_correcao_cte takes this path with a
 * given connection and file name. imprime_carta_correcao_cte runs it for the user in a fixed
 * order: confirm, read, check the status, show the report, settle the address, check the event
 * file, write the PDF, send.
 */
#include "transport/impressao_carta_correcao_cte.h"

#include "app/udm.h"
#include "common/arquivos_processos.h"
#include "common/envio_email.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "fiscal/config/configuracao_componentes.h"
#include "forms/estado_consulta.h"
#include "forms/relatorio.h"
#include "forms/uconsulta.h"
#include "platform/db/statement.h"
#include "platform/report/pdf_output.h"
#include "platform/report/report.h"
#include "platform/report/row_source.h"
#include "sales/carta_correcao_evento.h"

#include <map>

#include <QDate>
#include <QDir>

#include <memory>

namespace zx::transporte {
namespace {

// Gives one row per correction, with the header columns repeated on each. The joins are LEFT so
// that a letter without corrections still comes back, as one row whose ITEM is null. The
// recipient's name and address are those stored on the CT-e, while e-mail and contact come from
// the person's current record. An alias changed here must also change in kCamposCabecalho or in
// le_carta, which look columns up by name.
constexpr auto kCarta =
    R"sql(SELECT E.NOME, E.CNPJ_CPF, E.INSCRICAO_ESTADUAL, E.LOGO_MARCA, EC.ESTADO,
    CT.SERIE SERIE_CT, CT.NUMERO NUMERO_CT, CT.EMISSAO EMISSAO_CT, CC.SEQ, CC.EMISSAO EMISSAO_CC,
    CC.PROTOCOLO_ENVIO_CCE, CC.STATUS, SUBSTRING(CC.IDENTIFICACAO_XML FROM 1 FOR 52) IDENTIFICACAO_XML,
    CT.DESTINATARIO, CT.NOME_DESTINATARIO, CT.CNPJ_CPF_DESTINATARIO, CT.IE_RG_DESTINATARIO,
    CT.ENDERECO_DESTINATARIO, CT.NUMERO_ENDERECO_DESTINATARIO, CT.BAIRRO_DESTINATARIO, CT.CEP_DESTINATARIO,
    CT.CIDADE_DESTINATARIO, CT.ESTADO_DESTINATARIO, CT.FONE_DESTINATARIO, CL.EMAIL EMAIL_DESTINATARIO,
    CL.CLI_CONTATO CONTATO_DESTINATARIO, ICC.ITEM, ICC.VALOR_CORRECAO, CCC.DESCRICAO CAMPO_CORRECAO
  FROM MOV_CARTA_CORRECAO_CTE CC
  LEFT JOIN CAD_EMPRESA E ON E.CADASTRO = CC.EMPRESA
  LEFT JOIN CAD_CIDADE EC ON EC.CADASTRO = E.CIDADE
  LEFT JOIN MOV_CONHECIMENTO_TRANSPORTE CT ON CT.EMPRESA = CC.EMPRESA AND CT.SERIE = CC.SERIE AND CT.NUMERO = CC.NUMERO
  LEFT JOIN CAD_PESSOA CL ON CL.CADASTRO = CT.DESTINATARIO
  LEFT JOIN MOV_IT_CARTA_CORRECAO_CTE ICC ON ICC.EMPRESA = CC.EMPRESA AND ICC.SERIE = CC.SERIE
    AND ICC.NUMERO = CC.NUMERO AND ICC.SEQ = CC.SEQ
  LEFT JOIN CAD_CAMPOS_CARTA_CORRECAO_CTE CCC ON CCC.CADASTRO = ICC.CAMPO_CORRECAO
 WHERE CC.EMPRESA = :EMPRESA AND CC.SERIE = :SERIE AND CC.NUMERO = :NUMERO AND CC.SEQ = :SEQ
 ORDER BY ICC.ITEM)sql";

// The columns copied as text into Carta::cabecalho. A column left out of this list reads as an
// empty string later, with no error. LOGO_MARCA is absent because it is binary and goes to its own
// field, and the three correction columns because they vary by row.
const QStringList kCamposCabecalho = {QStringLiteral("NOME"),
                                      QStringLiteral("CNPJ_CPF"),
                                      QStringLiteral("INSCRICAO_ESTADUAL"),
                                      QStringLiteral("ESTADO"),
                                      QStringLiteral("SERIE_CT"),
                                      QStringLiteral("NUMERO_CT"),
                                      QStringLiteral("EMISSAO_CT"),
                                      QStringLiteral("SEQ"),
                                      QStringLiteral("EMISSAO_CC"),
                                      QStringLiteral("PROTOCOLO_ENVIO_CCE"),
                                      QStringLiteral("STATUS"),
                                      QStringLiteral("IDENTIFICACAO_XML"),
                                      QStringLiteral("DESTINATARIO"),
                                      QStringLiteral("NOME_DESTINATARIO"),
                                      QStringLiteral("CNPJ_CPF_DESTINATARIO"),
                                      QStringLiteral("IE_RG_DESTINATARIO"),
                                      QStringLiteral("ENDERECO_DESTINATARIO"),
                                      QStringLiteral("NUMERO_ENDERECO_DESTINATARIO"),
                                      QStringLiteral("BAIRRO_DESTINATARIO"),
                                      QStringLiteral("CEP_DESTINATARIO"),
                                      QStringLiteral("CIDADE_DESTINATARIO"),
                                      QStringLiteral("ESTADO_DESTINATARIO"),
                                      QStringLiteral("FONE_DESTINATARIO"),
                                      QStringLiteral("EMAIL_DESTINATARIO"),
                                      QStringLiteral("CONTATO_DESTINATARIO")};

// The letter as read once: the header values of its first row and one detail row per correction.
struct Carta {
    // Set by the first row fetched, so it tells a letter that is not there from one that merely
    // has empty columns.
    bool existe = false;
    std::map<QString, QString> cabecalho;
    // Raw image bytes, empty when the company has no logo stored.
    QByteArray logo;
    // The names here are the ones the detail band's fields ask for, and their order is the order
    // in which le_carta appends the values.
    report::MemoryRowSource correcoes{{QStringLiteral("ITEM"), QStringLiteral("CAMPO_CORRECAO"),
                                       QStringLiteral("VALOR_CORRECAO")}};

    // An unknown name gives an empty string instead of failing, and a Carta that was never filled
    // answers empty for everything. imprime_carta_correcao_cte relies on this when it reads STATUS
    // before knowing whether the letter exists.
    QString operator[](const QString& campo) const {
        const auto i = cabecalho.find(campo);
        return i == cabecalho.end() ? QString() : i->second;
    }
};

// Kept on the heap so that the address of correcoes, which the report holds as a plain pointer,
// stays the same while the result is handed from function to function.
std::unique_ptr<Carta> le_carta(db::Connection& banco, int empresa, int serie, int numero,
                                int seq) {
    auto c = std::make_unique<Carta>();
    db::Statement st(banco, kCarta);
    st.param("EMPRESA") = empresa;
    st.param("SERIE") = serie;
    st.param("NUMERO") = numero;
    st.param("SEQ") = seq;
    st.execute();
    while (st.next()) {
        // Header values are taken from the first row alone, as the others repeat them. A letter
        // with three corrections gives three rows: one header read and three rows appended.
        if (!c->existe) {
            c->existe = true;
            for (const QString& campo : kCamposCabecalho) {
                const db::Value& v = st.fieldByName(campo.toStdString());
                // Null becomes an empty string, so a missing value prints as an empty box. The
                // prefix test picks EMISSAO_CT and EMISSAO_CC, the two dates of the list; a new
                // column starting with EMISSAO would be read as a date too.
                c->cabecalho[campo] = v.isNull() ? QString()
                                      : campo.startsWith(QLatin1String("EMISSAO"))
                                          ? v.asDate().toString(QStringLiteral("dd/MM/yyyy"))
                                          : v.asString();
            }
            const db::Value& logo = st.fieldByName("LOGO_MARCA");
            if (!logo.isNull()) {
                const std::string bytes = logo.asBytes();
                // The bytes are copied because the local string they come from ends with this
                // block.
                c->logo = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
            }
        }
        // A null ITEM is the single row of a letter without corrections; appending it would print
        // a blank detail line.
        if (!st.fieldByName("ITEM").isNull()) {
            c->correcoes.append({st.fieldByName("ITEM").asInteger(),
                                 st.fieldByName("CAMPO_CORRECAO").asString(),
                                 st.fieldByName("VALOR_CORRECAO").asString()});
        }
    }
    st.close();
    return c;
}

// Formats the access key for reading: non-digits are dropped, the rest is cut or filled with zeros
// on the right to 44 digits, then split into 11 groups of four. "35-2401" becomes "3524 0100 0000"
// and so on. The fixed, even length also suits the barcode, since Interleaved 2 of 5 encodes
// digits in pairs.
QString chave_em_grupos(const QString& identificacao) {
    QString digitos;
    for (const QChar ch : identificacao) {
        if (ch.isDigit()) {
            digitos += ch;
        }
    }
    digitos = digitos.left(44).leftJustified(44, QLatin1Char('0'));
    QStringList grupos;
    for (int i = 0; i < 44; i += 4) {
        grupos << digitos.mid(i, 4);
    }
    return grupos.join(QLatin1Char(' '));
}

// Lays out the whole sheet in code, in the pixel units of contentWidthPx. The result points into
// `c`, so `c` must stay alive and in place until the report has been printed or written.
std::unique_ptr<report::Report> monta_relatorio(Carta& c) {
    using report::Element;
    using report::Font;
    auto r = std::make_unique<report::Report>();
    r->title = QStringLiteral("CC-e ") + c[QStringLiteral("IDENTIFICACAO_XML")].left(44);
    r->page = report::PageSetup::a4();
    r->source = &c.correcoes;
    // Without corrections the row source is empty, and the sheet with its header data is still
    // wanted.
    r->printWhenEmpty = true;
    const Font rotulo{QStringLiteral("Arial"), 6};
    const Font valor{QStringLiteral("Arial"), 10};
    const double largura = r->page.contentWidthPx();

    // The complete form, down to the column titles, is placed in this one band. Its height is
    // given as 0 for now and set once the last y is known.
    report::Band& b = r->addBand(report::BandKind::PageHeader, QStringLiteral("rlbcabecalho"), 0);
    // One counter serves both texts and boxes, so each generated name is used once in the band: a
    // field drawn first takes c1, t2 and t3.
    int n = 0;
    const auto texto = [&](double x, double y, double w, const QString& t, Font f) {
        // The height follows the font: size 6 gives 11.6 and size 10 gives 18.
        b.add(Element::label(QStringLiteral("t%1").arg(++n), QRectF(x, y, w, f.pointSize * 1.6 + 2),
                             t, f));
    };
    const auto caixa = [&](double x, double y, double w, double h) {
        b.add(Element::box(QStringLiteral("c%1").arg(++n), QRectF(x, y, w, h)));
    };
    // A boxed field, 34 high. The caption takes y+2 to about y+13.6 and the value y+13 to y+31, so
    // a larger value font would need a taller box.
    const auto campo = [&](double x, double y, double w, const QString& legenda,
                           const QString& conteudo) {
        caixa(x, y, w, 34);
        texto(x + 3, y + 2, w - 6, legenda, rotulo);
        texto(x + 3, y + 13, w - 6, conteudo, valor);
    };
    // The issuer's street, city, phone and e-mail are not in the query, so they are asked for by
    // column name here; the name, CNPJ, state registration and logo come from the letter's own
    // row.
    const auto e = [](const char* coluna) { return fiscal::campo_empresa(coluna); };

    // Issuer on the left; the letter's title, key and barcode on the right.
    const double direita = 330;
    caixa(0, 0, direita - 5, 140);
    texto(5, 3, direita - 15, QStringLiteral("IDENTIFICAÇÃO DO EMITENTE"), rotulo);
    double x_emitente = 5;
    if (!c.logo.isEmpty()) {
        Element logo = Element::imageOf(QStringLiteral("imglogo"), QRectF(5, 18, 80, 80));
        logo.stretch = true;
        logo.center = true;
        // The logo is added, and the text moved from x 5 to x 90 to clear its 80 pixels, only when
        // the image loads. With bytes that cannot be loaded the issuer's text keeps the full
        // width, as if there were no logo.
        if (logo.loadImageData(c.logo)) {
            b.add(std::move(logo));
            x_emitente = 90;
        }
    }
    const double w_emitente = direita - 10 - x_emitente;
    texto(x_emitente, 18, w_emitente, c[QStringLiteral("NOME")],
          Font{QStringLiteral("Arial"), 10, true});
    texto(x_emitente, 44, w_emitente,
          e("ENDERECO") + QStringLiteral(", ") + e("NUMERO") + QStringLiteral("-") + e("BAIRRO"),
          valor);
    texto(x_emitente, 62, w_emitente,
          e("CEP") + QStringLiteral(" ") + e("NOME_CIDADE") + QStringLiteral("-") + e("ESTADO"),
          valor);
    texto(x_emitente, 80, w_emitente, e("FONE_01"), valor);
    texto(x_emitente, 98, w_emitente, e("EMAIL"), valor);

    const double w_direita = largura - direita;
    caixa(direita, 0, w_direita, 44);
    texto(direita + 5, 2, w_direita - 10, QStringLiteral("CC-e"),
          Font{QStringLiteral("Arial"), 14, true});
    texto(direita + 5, 24, w_direita - 10, QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA"),
          Font{QStringLiteral("Arial"), 10, true});
    // Starts at 48 and is 92 high, so it ends at 140, level with the issuer's box on the left.
    caixa(direita, 48, w_direita, 92);
    texto(direita + 5, 50, w_direita - 10, QStringLiteral("CHAVE DE ACESSO DA CT-e"), rotulo);
    const QString chave = chave_em_grupos(c[QStringLiteral("IDENTIFICACAO_XML")]);
    texto(direita + 5, 60, w_direita - 10, chave, Font{QStringLiteral("Arial"), 9, true});
    // Wide modules and a quiet zone inside the box, so that a scan of the paper reads it.
    Element barras = Element::barcodeOf(
        QStringLiteral("bcchave"), QRectF(direita + 4, 80, w_direita - 8, 56),
        report::BarcodeKind::Interleaved2of5, QString(chave).remove(QLatin1Char(' ')));
    barras.showBarcodeText = false;
    barras.quietZone = 10;
    b.add(std::move(barras));

    // From here y is the top of the current row. Touching rows advance by 34, the height of a
    // field, and larger steps leave a gap. The last field of a row takes `largura` less its own x,
    // so that it ends at the right margin whatever the page width.
    double y = 146;
    campo(0, y, 130, QStringLiteral("INSCRIÇÃO ESTADUAL"), c[QStringLiteral("INSCRICAO_ESTADUAL")]);
    campo(130, y, 150, QStringLiteral("CNPJ"), c[QStringLiteral("CNPJ_CPF")]);
    campo(280, y, 70, QStringLiteral("MODELO"), QStringLiteral("57"));
    campo(350, y, 70, QStringLiteral("SÉRIE"), c[QStringLiteral("SERIE_CT")]);
    campo(420, y, 150, QStringLiteral("NÚMERO DO CT-e"), c[QStringLiteral("NUMERO_CT")]);
    campo(570, y, largura - 570, QStringLiteral("EMISSÃO"), c[QStringLiteral("EMISSAO_CT")]);
    y += 42;
    texto(0, y, largura, QStringLiteral("DESTINATÁRIO"), rotulo);
    y += 12;
    campo(0, y, 418, QStringLiteral("RAZÃO SOCIAL"),
          c[QStringLiteral("DESTINATARIO")] + QStringLiteral(" - ") +
              c[QStringLiteral("NOME_DESTINATARIO")]);
    campo(418, y, 150, QStringLiteral("CNPJ/CPF"), c[QStringLiteral("CNPJ_CPF_DESTINATARIO")]);
    campo(568, y, largura - 568, QStringLiteral("I.E. / R.G."),
          c[QStringLiteral("IE_RG_DESTINATARIO")]);
    y += 34;
    campo(0, y, 368, QStringLiteral("ENDEREÇO"), c[QStringLiteral("ENDERECO_DESTINATARIO")]);
    campo(368, y, 100, QStringLiteral("NÚMERO"), c[QStringLiteral("NUMERO_ENDERECO_DESTINATARIO")]);
    campo(468, y, largura - 468, QStringLiteral("BAIRRO"),
          c[QStringLiteral("BAIRRO_DESTINATARIO")]);
    y += 34;
    campo(0, y, 120, QStringLiteral("CEP"), c[QStringLiteral("CEP_DESTINATARIO")]);
    campo(120, y, 248, QStringLiteral("CIDADE"), c[QStringLiteral("CIDADE_DESTINATARIO")]);
    campo(368, y, 60, QStringLiteral("UF"), c[QStringLiteral("ESTADO_DESTINATARIO")]);
    campo(428, y, largura - 428, QStringLiteral("FONE"), c[QStringLiteral("FONE_DESTINATARIO")]);
    y += 34;
    campo(0, y, 418, QStringLiteral("E-MAIL"), c[QStringLiteral("EMAIL_DESTINATARIO")]);
    campo(418, y, largura - 418, QStringLiteral("NOME DO CONTATO"),
          c[QStringLiteral("CONTATO_DESTINATARIO")]);
    y += 42;
    caixa(0, y, largura, 76);
    texto(5, y + 2, largura - 10, QStringLiteral("CONDIÇÃO DE USO"), rotulo);
    // The four lines start at y+16 and advance by 14, so the last ends near y+70, inside the 76 of
    // the box. A longer text needs both the count and the box height raised.
    for (int i = 0; i < 4; ++i) {
        texto(5, y + 16 + i * 14, largura - 10, QString::fromUtf8(kCondicoesUsoCartaCorrecao[i]), rotulo);
    }
    y += 82;
    texto(0, y, largura, QStringLiteral("EVENTOS / CORREÇÕES"), rotulo);
    y += 12;
    campo(0, y, 100, QStringLiteral("SEQ"), c[QStringLiteral("SEQ")]);
    campo(100, y, 250, QStringLiteral("DATA DO REGISTRO"), c[QStringLiteral("EMISSAO_CC")]);
    campo(350, y, largura - 350, QStringLiteral("NÚMERO DO PROTOCOLO"),
          c[QStringLiteral("PROTOCOLO_ENVIO_CCE")]);
    y += 40;
    const Font titulo_coluna{QStringLiteral("Arial"), 10, true};
    // The titles stand at x 0, 55 and 310, the same positions as the detail fields below; move
    // them together.
    texto(0, y, 50, QStringLiteral("Item"), titulo_coluna);
    texto(55, y, 250, QStringLiteral("Campo Corrigido"), titulo_coluna);
    texto(310, y, largura - 310, QStringLiteral("Informação Correção"), titulo_coluna);
    y += 18;
    b.add(Element::line(QStringLiteral("lcolunas"), QPointF(0, y), QPointF(largura, y)));
    // By the steps above, y has gone from 146 to 496, which makes the band 500 high. A row added
    // above is taken into account here by itself.
    b.height = y + 4;

    report::Band& d = r->addBand(report::BandKind::Detail, QStringLiteral("rlbdetalhe"), 18);
    d.add(Element::dataField(QStringLiteral("qritem"), QRectF(0, 1, 50, 16), QStringLiteral("ITEM"),
                             valor));
    d.add(Element::dataField(QStringLiteral("qrcampo"), QRectF(55, 1, 250, 16),
                             QStringLiteral("CAMPO_CORRECAO"), valor));
    Element correcao =
        Element::dataField(QStringLiteral("qrvalor"), QRectF(310, 1, largura - 310, 16),
                           QStringLiteral("VALOR_CORRECAO"), valor);
    // Correction text is free and may be longer than its column, so this field wraps where the
    // other two do not.
    correcao.wordWrap = true;
    d.add(std::move(correcao));

    report::Band& s = r->addBand(report::BandKind::Summary, QStringLiteral("rlbsumario"), 6);
    s.add(Element::line(QStringLiteral("lfim"), QPointF(0, 2), QPointF(largura, 2)));

    report::Band& rodape =
        r->addBand(report::BandKind::PageFooter, QStringLiteral("rlbrodape"), 18);
    rodape.add(Element::label(QStringLiteral("qremitido"), QRectF(largura - 300, 2, 300, 14),
                              QString(), rotulo, report::Align::Right));
    // The date is filled in when the footer is printed, from the report's own clock. The label is
    // found by its name, which must match the one given above. Nothing is captured, so the
    // callback does not depend on this function's locals.
    rodape.beforePrint = [](report::Band& banda, report::Context& ctx) {
        banda.element(QStringLiteral("qremitido")).text =
            QStringLiteral("Emitido em ") + ctx.now().date().toString(QStringLiteral("dd/MM/yyyy"));
    };
    return r;
}

// The job holds a bare pointer to the report, which is why `r` is kept until writePdf has
// returned.
void grava_pdf(Carta& c, const QString& arquivo) {
    const auto r = monta_relatorio(c);
    report::Job job;
    job.reports.push_back(r.get());
    report::writePdf(job, arquivo, {r->title, QStringLiteral("Zentorix")});
}

}  // namespace

// The name has to match the file on disk character for character, as imprime_carta_correcao_cte
// looks for it there and attaches it. Sequence 3 ends in "03-procEventoCTe.xml".
QString arquivo_evento_carta_correcao_cte(const QString& chave, int seq) {
    return fiscal::pasta_documentos_cte() + QStringLiteral("/110110") + chave +
           completa_zeros_esquerda(QString::number(seq), 2) + QStringLiteral("-procEventoCTe.xml");
}

QString arquivo_pdf_carta_correcao_cte(int numero) {
    // No separator is inserted, so the directory text must already end in one, unlike the CT-e
    // folder above.
    return obtem_diretorio_temp() + QStringLiteral("CCe_") + QString::number(numero) +
           QStringLiteral(".pdf");
}

bool grava_pdf_carta_correcao_cte(db::Connection& banco, int empresa, int serie, int numero,
                                  int seq, const QString& arquivo) {
    const auto c = le_carta(banco, empresa, serie, numero, seq);
    // Only a missing letter stops here; one without corrections is still written, with an empty
    // list.
    if (!c->existe) {
        return false;
    }
    grava_pdf(*c, arquivo);
    return true;
}

// Works in two stages, showing the report and then mailing it. Once the report has been shown, the
// early returns below only give up the mail.
void imprime_carta_correcao_cte(int empresa, int serie, int numero, int seq, QWidget* pai) {
    if (!mostra_confirmacao(QStringLiteral("Desejas Realmente Imprimir a CC-e ?"))) {
        return;
    }
    const auto c = le_carta(dm->Firebird, empresa, serie, numero, seq);
    const QString status = (*c)[QStringLiteral("STATUS")];
    // Empty covers both a letter that was not found and one whose status is null. This must come
    // before the comparison below, which would otherwise answer with the wrong message.
    if (status.isEmpty()) {
        mostra_mensagem(QStringLiteral("CC-e não Informada ou Inexistente. Verifique..."));
        return;
    }
    if (status != QLatin1String("CCE Autorizada")) {
        mostra_mensagem(QStringLiteral(
            "Para imprimir a CC-e é necessário que a mesma esteja Autorizada. Verifique."));
        return;
    }
    {
        // The block ends this report before the mail stage; grava_pdf later builds a fresh one
        // from the same Carta, so paper and attachment show the same data without a second query.
        const auto r = monta_relatorio(*c);
        report::Job job;
        job.reports.push_back(r.get());
        forms::emite_relatorio(std::move(job), 1, r->title, pai);
    }

    const QString nome = (*c)[QStringLiteral("NOME_DESTINATARIO")];
    QString email = (*c)[QStringLiteral("EMAIL_DESTINATARIO")].trimmed();
    if (email.isEmpty()) {
        if (!mostra_confirmacao(QStringLiteral("O Cliente ") + nome +
                                QStringLiteral(" Não Possui um E-mail Cadastrado.\r") +
                                QStringLiteral("Deseja informar um E-Mail?"))) {
            return;
        }
        // The dialog answers through this global. Clearing it first makes a dialog closed without
        // an answer read as empty, instead of returning the text of an earlier query.
        texto_retorno.clear();
        titulo_campo_consulta = QStringLiteral("E-Mail do Destinatário.");
        tipo_campo_consulta = QStringLiteral("n");
        mostra_consulta(pai);
        email = texto_retorno.trimmed();
        // Blank or spaces only counts as giving up. An address typed here is used for this mail;
        // this function does not save it to the person's record.
        if (email.isEmpty()) {
            return;
        }
    }

    const int numero_ct = (*c)[QStringLiteral("NUMERO_CT")].toInt();
    const QString seq_2 = completa_zeros_esquerda((*c)[QStringLiteral("SEQ")], 2);
    // The engine names the processed event after its identifier's digits; a letter registered
    // elsewhere or a folder cleaned since leaves no file, and a mail without it is no proof.
    const QString evento = arquivo_evento_carta_correcao_cte(
        (*c)[QStringLiteral("IDENTIFICACAO_XML")].left(44), (*c)[QStringLiteral("SEQ")].toInt());
    // Checked before the PDF is made, so that a refused mail leaves no new file behind.
    if (!confere_anexo_email(evento)) {
        return;
    }
    const QString pdf = arquivo_pdf_carta_correcao_cte(numero_ct);
    // Creates the folder with any missing parents, and does nothing when it is already there; the
    // PDF is written into it next.
    QDir().mkpath(obtem_diretorio_temp());
    grava_pdf(*c, pdf);

    const QString corpo =
        QStringLiteral("Prezado Cliente.......: ") + nome + QStringLiteral("\r\n\n") +
        QStringLiteral("          Você está Recebendo a CC-e de Nº ") + seq_2 +
        QStringLiteral(" referente ao CT-e ") + (*c)[QStringLiteral("NUMERO_CT")] +
        QStringLiteral(" Série ") + (*c)[QStringLiteral("SERIE_CT")] + QStringLiteral(" da ") +
        (*c)[QStringLiteral("NOME")] + QStringLiteral("\r\n\n");
    // The PDF comes first and the event file second, both as paths, so both must be on disk by
    // this call.
    envia_email(dm->Firebird, QStringLiteral("Comunicado da Emissão da CC-e"), corpo,
                QStringLiteral("Normal"), QStringLiteral("Carta Correção CTE"), {email},
                {pdf, evento});
}

}  // namespace zx::transporte
