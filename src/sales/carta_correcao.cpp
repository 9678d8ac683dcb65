// The electronic correction letters (CC-e) of an authorised NF-e: numbered per invoice, the
// text typed or composed from a new carrier and number of volumes, sent as the NF-e correction
// event when saved; an accepted letter writes its carrier and volumes into the invoice.

#include "sales/botao_janela.h"
#include "sales/carta_correcao_evento.h"
#include "sales/gerenciar_nfe.h"
#include "sales/nota_fiscal_venda.h"

#include "app/registro_telas.h"
#include "app/teclas_cadastro.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/envio_email.h"
#include "common/hash_registros.h"
#include "common/historico.h"
#include "common/mensagens.h"
#include "common/pasta_temporaria_servidor.h"
#include "common/privilegios.h"
#include "common/log_erro.h"
#include "common/origem_dados.h"
#include "common/relogio.h"
#include "common/rotinas_texto.h"
#include "common/salvamento.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/config/configuracao_componentes.h"
#include "fiscal/nfe/nfe_webservices.h"
#include "fiscal/xml/datahora.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "forms/estado_consulta.h"
#include "forms/trava_registro.h"
#include "forms/udestino.h"
#include "platform/report/pdf_output.h"
#include "platform/report/preview_window.h"
#include "platform/report/printer_output.h"
#include "platform/report/report.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "platform/ui/janela.h"

#include <QCheckBox>
#include <QDir>
#include <QDate>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace zx {
namespace {

// The window's object name and the key it is registered under at the end of the file are this same
// text, so the two cannot drift apart.
const QString kTela = QStringLiteral("frmmov_nota_fiscal_venda_carta_correcao");
// Stored as is in the STATUS column and compared letter for letter: a letter may be changed,
// deleted or sent only while it holds this text. Changing the text would cut off the letters
// already stored with it.
const QString kPendente = QStringLiteral("CCE Pendente");
// Written once the authority registers the event; printing and mailing ask for exactly this
// status.
const QString kAutorizada = QStringLiteral("CCE Autorizada");

// One letter by its full key. The outer joins keep a letter that names no carrier, with the two
// names left NULL. With zeros as keys it gives an empty set, which novaCarta uses as a base to
// append to.
constexpr const char* kCarta = R"sql(SELECT I.EMPRESA, I.SERIE_NF, I.NUMERO_NF, I.NUMERO, I.EMISSAO,
I.CORRECAO, I.LOTE_CCE, I.PROTOCOLO_ENVIO_CCE,
I.IDENTIFICACAO_ARQUIVO_XML_CCE, I.ARQUIVO_XML_CCE,
I.STATUS, I.MUDANCA_TRANSPORTADORA,
I.TRANSPORTADORA, T.NOME NOME_TRANSPORTADORA,
I.REDESPACHO, R.NOME NOME_REDESPACHO,
I.MUDANCA_VOLUME, I.VOLUME
FROM MOV_IT_NOTA_CARTA_CORRECAO I
LEFT OUTER JOIN CAD_PESSOA T ON
(T.CADASTRO = I.TRANSPORTADORA)
LEFT OUTER JOIN CAD_PESSOA R ON
(R.CADASTRO = I.REDESPACHO)
WHERE I.EMPRESA = :EMPRESA
AND I.SERIE_NF = :SERIE_NF
AND I.NUMERO_NF = :NUMERO_NF
AND I.NUMERO = :NUMERO)sql";

// Column order matters: le_transportadora reads by position, so a column put in the middle shifts
// all those after it. Persons not marked as carriers give no row, just like an unknown code.
constexpr const char* kTransportadora = R"sql(SELECT TR.CADASTRO, TR.NOME, TR.CNPJ_CPF, TR.IE_RG,
TR.TRA_INATIVO, TR.ENDERECO, TR.NUMERO_ENDERECO,
TR.BAIRRO, TR.CIDADE, CI.NOME NOME_CIDADE, CI.ESTADO,
TR.CEP
FROM CAD_PESSOA TR
LEFT OUTER JOIN CAD_CIDADE CI ON (CI.CADASTRO = TR.CIDADE)
WHERE TR.CADASTRO = :CADASTRO
AND TR.TIPO_TRANSPORTADORA = '2')sql";

// The invoice a letter corrects, as the window shows it.
struct Cabecalho {
    // False when the invoice was not found; the other members then keep their defaults, and
    // mostraCabecalho blanks the code, date and total instead of showing zeros.
    bool achou = false;
    int serie = 0, numero = 0, cliente = 0;
    // An empty status also stands for "no invoice": btngravarClick refuses it through the same
    // test that refuses any status other than authorised.
    QString nome, endereco, status, chave;
    QDate emissao;
    // The volume the invoice had when read; it is the "from" quantity in the composed correction
    // text.
    double total = 0, volume = 0;
};

// Reads the invoice of the current company by series and number. The fields are taken by position,
// with column 0 (the company) skipped, so the SELECT list and the indexes below must change
// together.
Cabecalho le_cabecalho(int serie, int numero) {
    db::Statement st(dm->Firebird, R"sql(SELECT N.EMPRESA, N.SERIE, N.NUMERO, N.CLIENTE, N.NOME_CLIENTE,
TRIM(COALESCE(N.ENDERECO_CLIENTE, '') || ' ' || COALESCE(N.BAIRRO_CLIENTE, '') || ' ' ||
COALESCE(N.CEP_CLIENTE, '') || ' ' || COALESCE(N.CIDADE_CLIENTE, '') || ' ' || COALESCE(N.ESTADO_CLIENTE, ''))
ENDERECO_CLIENTE, N.EMISSAO, N.STATUS, N.TOTAL_NOTA,
N.IDENTIFICACAO_ARQUIVO_XML_NFE, N.VOLUME
FROM MOV_NOTA_FISCAL_VENDA N
WHERE N.EMPRESA = :EMPRESA
AND N.SERIE = :SERIE
AND N.NUMERO = :NUMERO)sql");
    st.param("EMPRESA") = empresa_atual;
    st.param("SERIE") = serie;
    st.param("NUMERO") = numero;
    st.execute();
    Cabecalho c;
    if (st.next()) {
        c.achou = true;
        c.serie = st.field(1).asInteger();
        c.numero = st.field(2).asInteger();
        c.cliente = st.field(3).asInteger();
        c.nome = st.field(4).asString();
        c.endereco = st.field(5).asString();
        c.emissao = st.field(6).asDate();
        c.status = st.field(7).asString();
        c.total = st.field(8).asDouble();
        // The cut to 44 characters comes before the digit filter: whatever follows the key in the
        // column is dropped first, so digits further on can never slip into the key.
        c.chave = extrai_somente_numeros(st.field(9).asString().left(44));
        c.volume = st.field(10).asDouble();
    }
    st.close();
    return c;
}

// A carrier's row (only persons registered as carriers).
struct Transportadora {
    // False both for an unknown code and for a person who is not a carrier. An inactive carrier is
    // found, and the caller decides what to do with it.
    bool achou = false;
    int codigo = 0, cidade = 0;
    QString nome, cnpj, ie, inativo, endereco, numero, bairro, nome_cidade, estado, cep;
};

// Fetches a carrier by code, active or not, as it stands now in the person table; the composed
// text and the invoice update both go through here, so they use the same source.
Transportadora le_transportadora(int codigo) {
    db::Statement st(dm->Firebird, kTransportadora);
    st.param("CADASTRO") = codigo;
    st.execute();
    Transportadora t;
    if (st.next()) {
        t.achou = true;
        t.codigo = st.field(0).asInteger();
        t.nome = st.field(1).asString();
        t.cnpj = st.field(2).asString();
        t.ie = st.field(3).asString();
        t.inativo = st.field(4).asString();
        t.endereco = st.field(5).asString();
        t.numero = st.field(6).asString();
        t.bairro = st.field(7).asString();
        t.cidade = st.field(8).asInteger();
        t.nome_cidade = st.field(9).asString();
        t.estado = st.field(10).asString();
        t.cep = st.field(11).asString();
    }
    st.close();
    return t;
}

// Builds one sentence about a carrier from the given opening words. It ends in a carriage return
// so that a following sentence (redispatch or volumes) starts on its own line.
QString frase_transportadora(const QString& inicio, const Transportadora& t) {
    return inicio + t.nome + QStringLiteral(", CNPJ ") + t.cnpj + QStringLiteral(", IE ") + t.ie + QStringLiteral(", ") +
           t.endereco + QStringLiteral(", ") + t.numero + QStringLiteral(" - ") + t.nome_cidade + QStringLiteral(" - ") +
           t.estado + QStringLiteral(", CEP ") + t.cep + QStringLiteral(".\r");
}

// Runs a query and gives the first column of its first row as an integer, or 0 when no row comes
// back; navega takes that 0 as "no letter that way". A transaction may be passed so the read
// happens inside it.
int numero_consulta(const char* sql, const std::vector<std::pair<const char*, db::Value>>& params,
                    db::Transaction* transacao = nullptr) {
    db::Statement st(dm->Firebird, sql, transacao);
    for (const auto& [nome, valor] : params) {
        st.param(nome) = valor;
    }
    st.execute();
    const int n = st.next() ? st.field(0).asInteger() : 0;
    st.close();
    return n;
}

// What the printout and the mail read of one letter (query1).
struct DadosImpressao {
    // Stays false when the letter is not found or cartaAutorizada refuses it; printing and mailing
    // stop on it without a further message.
    bool achou = false;
    QString serie, numero_nf, numero, emissao, correcao, protocolo, chave, contato, fone, fax, email, cnpj, ie, emissao_nf,
        cliente, nome, endereco, numero_endereco, bairro, cep, complemento, cidade, estado;
};

// Name, tax numbers and address come from the copy kept in the invoice, while phone, fax, e-mail
// and address complement come from the customer's present record, so those four can differ from
// what they were at invoicing.
DadosImpressao le_impressao(int serie, int numero_nf, int numero) {
    db::Statement st(dm->Firebird, R"sql(SELECT I.EMPRESA, I.SERIE_NF, I.NUMERO_NF, I.NUMERO, I.EMISSAO, I.CORRECAO,
I.LOTE_CCE, I.PROTOCOLO_ENVIO_CCE, I.IDENTIFICACAO_ARQUIVO_XML_CCE,
SUBSTRING(NF.IDENTIFICACAO_ARQUIVO_XML_NFE FROM 1 FOR 44)
IDENTIFICACAO_ARQUIVO_XML_NFE, NF.NOME_CONTATO CONTATO_CLIENTE,
CL.FONE_01 FONE_CLIENTE, CL.FAX FAX_CLIENTE, CL.EMAIL EMAIL_CLIENTE,
NF.CNPJ_CPF_CLIENTE, NF.IE_RG_CLIENTE, NF.EMISSAO EMISSAO_NF,
NF.CLIENTE, NF.NOME_CLIENTE, NF.ENDERECO_CLIENTE,
NF.NUMERO_ENDERECO_CLIENTE, NF.BAIRRO_CLIENTE, NF.CEP_CLIENTE,
CL.COMPLEMENTO, NF.NOME_CIDADE_CLIENTE, NF.ESTADO_CLIENTE
FROM MOV_IT_NOTA_CARTA_CORRECAO I
LEFT OUTER JOIN MOV_NOTA_FISCAL_VENDA NF ON(NF.EMPRESA = I.EMPRESA
AND NF.SERIE = I.SERIE_NF
AND NF.NUMERO = I.NUMERO_NF)
LEFT OUTER JOIN CAD_PESSOA CL ON(CL.CADASTRO = NF.CLIENTE)
WHERE I.EMPRESA = :EMPRESA
AND I.SERIE_NF = :SERIE_NF
AND I.NUMERO_NF = :NUMERO_NF
AND I.NUMERO = :NUMERO)sql");
    st.param("EMPRESA") = empresa_atual;
    st.param("SERIE_NF") = serie;
    st.param("NUMERO_NF") = numero_nf;
    st.param("NUMERO") = numero;
    st.execute();
    DadosImpressao d;
    if (st.next()) {
        // Reads a column as text by its position in the SELECT. Positions 0, 6 and 8 (company, lot
        // and event file) are skipped, so a change to the list means renumbering the calls below.
        const auto t = [&](int i) { return st.field(i).asString(); };
        d.achou = true;
        d.serie = t(1);
        d.numero_nf = t(2);
        d.numero = t(3);
        d.emissao = st.field(4).asDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        d.correcao = t(5);
        d.protocolo = t(7);
        d.chave = t(9);
        d.contato = t(10);
        d.fone = t(11);
        d.fax = t(12);
        d.email = t(13);
        d.cnpj = t(14);
        d.ie = t(15);
        d.emissao_nf = st.field(16).asDate().toString(QStringLiteral("dd/MM/yyyy"));
        d.cliente = t(17);
        d.nome = t(18);
        d.endereco = t(19);
        d.numero_endereco = t(20);
        d.bairro = t(21);
        d.cep = t(22);
        d.complemento = t(23);
        d.cidade = t(24);
        d.estado = t(25);
    }
    st.close();
    return d;
}

// The key in eleven groups of four digits.
QString chave_formatada(const QString& chave) {
    // Takes four characters at a time; mid() returns what is left at the end, so a key of 44
    // digits gives 11 groups, a shorter one gives a short last group and an empty one gives an
    // empty text.
    QStringList grupos;
    for (int i = 0; i < chave.size(); i += 4) {
        grupos << chave.mid(i, 4);
    }
    return grupos.join(QLatin1Char(' '));
}

// The letter on one A4 page, one band drawn in framed blocks; the key also as a Code 128 bar
// code (all digits: subset C).
void monta_carta(report::Report& r, const DadosImpressao& d) {
    using report::Element;
    // The same title later names the preview window, the print job and the PDF.
    r.title = QStringLiteral("CC-e ") + d.chave;
    r.page = report::PageSetup::a4();
    // Positions below are counted from inside these margins; the blocks span 718 units in width,
    // from x = 0 to x = 718.
    r.page.marginLeftMm = r.page.marginTopMm = report::pxToMm(38);
    r.page.marginRightMm = r.page.marginBottomMm = 5;
    // The band's 1040 units must hold everything: the correction text ends at 1004 and the print
    // date, 16 high, runs from 1020 to 1036.
    report::Band& b = r.addBand(report::BandKind::Title, QStringLiteral("RLBand1"), 1040);
    report::Font rotulo{QStringLiteral("Arial"), 6};
    report::Font valor{QStringLiteral("Arial"), 8};
    // One counter serves both texts and boxes, so element names do not repeat: the first box is c1
    // and the text after it t2.
    int n = 0;
    const auto texto = [&](double x, double y, double w, const QString& t, report::Font f = report::Font{}) {
        b.elements.push_back(Element::label(QStringLiteral("t%1").arg(++n), QRectF(x, y, w, 16), t, f));
    };
    const auto caixa = [&](double x, double y, double w, double h) {
        b.elements.push_back(Element::box(QStringLiteral("c%1").arg(++n), QRectF(x, y, w, h)));
    };
    // A framed cell 34 high: the caption starts 2 below the top and the content 15 below it,
    // ending at 31, inside the frame. Rows placed 34 apart therefore touch without overlapping.
    const auto campo = [&](double x, double y, double w, const QString& legenda, const QString& conteudo) {
        caixa(x, y, w, 34);
        texto(x + 3, y + 2, w - 6, legenda, rotulo);
        texto(x + 3, y + 15, w - 6, conteudo, valor);
    };
    const auto e = [](const char* c) { return fiscal::campo_empresa(c); };
    caixa(0, 0, 400, 130);
    texto(5, 4, 390, QStringLiteral("IDENTIFICAÇÃO DO EMITENTE"), rotulo);
    texto(5, 24, 390, e("NOME"), report::Font{QStringLiteral("Arial"), 11, true, true, true});
    texto(5, 50, 390, e("ENDERECO") + QStringLiteral(", ") + e("NUMERO") + QStringLiteral("-") + e("BAIRRO"), valor);
    texto(5, 68, 390, e("CEP") + QStringLiteral(" ") + e("NOME_CIDADE") + QStringLiteral("-") + e("ESTADO"), valor);
    texto(5, 86, 390, e("FONE_01"), valor);
    texto(5, 104, 390, e("EMAIL"), valor);
    caixa(405, 0, 313, 50);
    texto(410, 4, 300, QStringLiteral("CC-e"), report::Font{QStringLiteral("Arial"), 14, true});
    texto(410, 28, 300, QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA"), valor);
    caixa(405, 55, 313, 75);
    texto(410, 58, 300, QStringLiteral("CHAVE DE ACESSO DA NF-e"), rotulo);
    texto(410, 70, 300, chave_formatada(d.chave), valor);
    b.elements.push_back(Element::barcodeOf(QStringLiteral("bcchave"), QRectF(418, 88, 287, 38), report::BarcodeKind::Code128, d.chave));
    // y is the running top of the next row. The header blocks end at 130, so the rows start at
    // 136, and each step below adds the height of the block just drawn, plus a gap where a new
    // section begins. A new row has to move y as well, or it is drawn over the next one.
    double y = 136;
    campo(0, y, 150, QStringLiteral("INSCRIÇÃO ESTADUAL"), e("INSCRICAO_ESTADUAL"));
    campo(150, y, 150, QStringLiteral("CNPJ"), e("CNPJ_CPF"));
    // The model is fixed because a correction letter of this kind belongs to an NF-e, whose
    // document model is 55.
    campo(300, y, 70, QStringLiteral("MODELO"), QStringLiteral("55"));
    campo(370, y, 70, QStringLiteral("SÉRIE"), d.serie);
    campo(440, y, 140, QStringLiteral("NÚMERO DA NF-e"), d.numero_nf);
    campo(580, y, 138, QStringLiteral("EMISSÃO"), d.emissao_nf);
    y += 44;
    texto(0, y, 718, QStringLiteral("DESTINATÁRIO"), rotulo);
    y += 14;
    campo(0, y, 418, QStringLiteral("RAZÃO SOCIAL"), d.cliente + QStringLiteral(" - ") + d.nome);
    campo(418, y, 150, QStringLiteral("CNPJ/CPF"), d.cnpj);
    campo(568, y, 150, QStringLiteral("I.E. / R.G."), d.ie);
    y += 34;
    campo(0, y, 318, QStringLiteral("ENDEREÇO"), d.endereco);
    campo(318, y, 100, QStringLiteral("NÚMERO"), d.numero_endereco);
    campo(418, y, 150, QStringLiteral("COMPLEMENTO"), d.complemento);
    campo(568, y, 150, QStringLiteral("BAIRRO"), d.bairro);
    y += 34;
    campo(0, y, 120, QStringLiteral("CEP"), d.cep);
    campo(120, y, 298, QStringLiteral("CIDADE"), d.cidade);
    campo(418, y, 50, QStringLiteral("UF"), d.estado);
    campo(468, y, 125, QStringLiteral("FONE"), d.fone);
    campo(593, y, 125, QStringLiteral("FAX"), d.fax);
    y += 34;
    campo(0, y, 418, QStringLiteral("E-MAIL"), d.email);
    campo(418, y, 300, QStringLiteral("NOME DO CONTATO"), d.contato);
    y += 44;
    caixa(0, y, 718, 80);
    texto(5, y + 2, 700, QStringLiteral("CONDIÇÃO DE USO"), rotulo);
    // Indexes 0 to 3 of the shared conditions text, 14 apart. The last line starts at 18 + 3 × 14
    // = 60 and ends at 76, inside the frame of 80; a fifth line would need a taller frame and a
    // larger step after it.
    for (int i = 0; i < 4; ++i) {
        texto(5, y + 18 + i * 14, 708, QString::fromUtf8(kCondicoesUsoCartaCorrecao[i]), rotulo);
    }
    y += 88;
    texto(0, y, 718, QStringLiteral("EVENTOS / CORREÇÕES"), rotulo);
    y += 14;
    campo(0, y, 100, QStringLiteral("SEQ"), d.numero);
    campo(100, y, 250, QStringLiteral("DATA DO REGISTRO"), d.emissao);
    campo(350, y, 368, QStringLiteral("NÚMERO DO PROTOCOLO"), d.protocolo);
    y += 40;
    b.elements.push_back(Element::line(QStringLiteral("lcorrecao"), QPointF(0, y), QPointF(718, y)));
    // The letter is stored with carriage returns between sentences; they become line feeds on a
    // copy, because the printed memo breaks on those and the data passed in is const.
    QString correcao = d.correcao;
    correcao.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // The height shrinks as the text starts lower, so the bottom edge stays put: with y at 482 the
    // memo runs from 486 for 518 units, down to 1004.
    b.elements.push_back(Element::memo(QStringLiteral("mcorrecao"), QRectF(0, y + 4, 718, 1000 - y), correcao, valor));
    // The day of printing by this computer's clock, not the letter's own date, which stands in the
    // events block.
    texto(518, 1020, 200, QStringLiteral("Emitido em ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), rotulo);
}

class Tfrmmov_nota_fiscal_venda_carta_correcao : public ui::Janela {
public:
    // How the number of a letter is settled on saving. Novo takes the invoice's next number
    // whatever the screen shows; the other two keep the shown number unless the next one is
    // already higher. Fixo covers stored letters and new ones opened on a chosen invoice, and is
    // also the mode in which a row lock is taken.
    enum class Modo { Fixo, Novo, NovoNumeroMantido };

    explicit Tfrmmov_nota_fiscal_venda_carta_correcao(QWidget* pai)
        : ui::Janela(pai),
          provider_(dm->Firebird, "MOV_IT_NOTA_CARTA_CORRECAO"),
          nfe_(dm->Firebird, "MOV_NOTA_FISCAL_VENDA"),
          itens_(dm->Firebird, "MOV_IT_NOTA_VENDA_PRODUTO"),
          trava_(dm->Firebird) {
        setObjectName(kTela);
        setWindowTitle(QStringLiteral("Emissão da Carta de Correção Eletrônica"));
        // This global holds the title of the window in front. Other windows change it, so it is
        // set again after each lookup or dialog returns.
        titulo_tela_atual = windowTitle();
        provider_.setSql(kCarta);
        // The handler assigned next copies the one in place at that moment and calls it at the
        // end, so this registration has to come first for its part to be included.
        registra_historico_provider(provider_);
        // A new letter takes the invoice's next number inside the save's transaction. One shown
        // under the number that was next keeps it unless letters were stored since: when another
        // workstation stored that number first, the save runs again and takes the next one.
        provider_.beforeUpdateRecord = [this, base = provider_.beforeUpdateRecord](db::Provider& p, db::DeltaRecord& d,
                                                                                   db::UpdateKind k, bool& aplicado) {
            // Only inserts are numbered here; a changed or deleted letter keeps the number it was
            // stored under.
            if (k == db::UpdateKind::Insert) {
                // The keys come from the row being saved, not from the screen.
                const int proximo = proximo_numero(d.newValue("SERIE_NF").asInteger(), d.newValue("NUMERO_NF").asInteger());
                // With letters 1 and 2 stored, the next is 3: a letter shown as 7 in Novo is
                // stored as 3, while one shown as 3 in another mode stays 3. If another
                // workstation has stored 3 meanwhile, the next is 4 and max(4, 3) gives 4.
                const int n = modo_ == Modo::Novo ? proximo : std::max(proximo, d.newValue("NUMERO").asInteger());
                d.setNewValue("NUMERO", db::Value(n));
                // Hands the final number back to btngravarClick, which needs it to reopen the
                // letter, since the number on screen may not be the stored one. A repeated save
                // overwrites it with the newer number.
                numero_documento = n;
            }
            // Called last, so the earlier handler sees the row with its final number.
            base(p, d, k, aplicado);
        };
        cds_.setProvider(&provider_);
        registra_tratamento_erro(cds_);
        // The invoice header and its lines are only prepared here; aplicaNaNota opens them when an
        // accepted letter has to change the invoice.
        nfe_.setSql("SELECT * FROM MOV_NOTA_FISCAL_VENDA WHERE EMPRESA = :EMPRESA AND SERIE = :SERIE AND NUMERO = :NUMERO");
        cdsnfe_.setProvider(&nfe_);
        registra_tratamento_erro(cdsnfe_);
        // Besides the key, this reads just what the volume split needs: each line's quantity and
        // the volume that will be rewritten.
        itens_.setSql("SELECT EMPRESA, SERIE, NUMERO, SEQ, VOLUME, QUANTIDADE FROM MOV_IT_NOTA_VENDA_PRODUTO "
                      "WHERE EMPRESA = :EMPRESA AND SERIE = :SERIE AND NUMERO = :NUMERO");
        cdsit_nfe_.setProvider(&itens_);
        registra_tratamento_erro(cdsit_nfe_);

        auto* layout = new QVBoxLayout(this);
        auto* form = new QFormLayout;
        layout->addLayout(form);
        // Creates a named field and its form row. When a lookup name is given, that name goes to a
        // "..." button beside the field, and the action runs on its click.
        const auto edit = [&](const char* nome, const QString& rotulo, bool leitura = false,
                              const char* consulta = nullptr, std::function<void()> acao = {}) {
            auto* e = new QLineEdit(this);
            e->setObjectName(QString::fromLatin1(nome));
            e->setReadOnly(leitura);
            if (!consulta) {
                form->addRow(rotulo, e);
                return e;
            }
            auto* linha = new QHBoxLayout;
            linha->addWidget(e);
            auto* b = new QToolButton(this);
            b->setObjectName(QString::fromLatin1(consulta));
            b->setText(QStringLiteral("..."));
            // Without focus of its own, the button leaves the cursor in the field, so a click does
            // not fire that field's exit handler before the lookup opens.
            b->setFocusPolicy(Qt::NoFocus);
            // The action is copied into the connection because it outlives this call.
            connect(b, &QToolButton::clicked, this, [acao] { executa(acao); });
            linha->addWidget(b);
            form->addRow(rotulo, linha);
            // Remembers which button belongs to the field, so that hiding the field can hide its
            // button too.
            consultas_[e] = b;
            return e;
        };
        numero_nf_ = edit("edtnumero_nf", QStringLiteral("Número NF"), false, "sbconsulta_nf", [this] { sbconsulta_nfClick(); });
        serie_nf_ = edit("edtserie_nf", QStringLiteral("Série NF"));
        cliente_ = edit("edtcliente", QStringLiteral("Cliente"), true);
        nome_cliente_ = edit("edtnome_cliente", QStringLiteral("Razão Social / Nome do Cliente"), true);
        endereco_ = edit("edtendereco_cliente", QStringLiteral("Endereço"), true);
        emissao_nf_ = edit("edtemissao_nf", QStringLiteral("Emissão NF"), true);
        total_ = edit("edttotal_nota", QStringLiteral("Total"), true);
        numero_ = edit("edtnumero", QStringLiteral("Número"));
        emissao_ = edit("edtemissao", QStringLiteral("Emissão CC-e"));
        status_ = edit("edtstatus", QStringLiteral("Status"), true);
        caixa_transportadora_ = new QCheckBox(QStringLiteral("Alterar a Transportadora na NFe"), this);
        caixa_transportadora_->setObjectName(QStringLiteral("cbreferente_mudanca_transportadora"));
        form->addRow(caixa_transportadora_);
        transportadora_ = edit("edttransportadora", QStringLiteral("Transportadora"), false, "sbconsulta_transportadora",
                               [this] { consultaTransportadora(false); });
        nome_transportadora_ = edit("edtnome_transportadora", QStringLiteral("Nome da Transportadora"), true);
        redespacho_ = edit("edtredespacho", QStringLiteral("Redespacho"), false, "sbconsulta_redespacho",
                           [this] { consultaTransportadora(true); });
        nome_redespacho_ = edit("edtnome_redespacho", QStringLiteral("Nome da Transp de Redespacho"), true);
        caixa_volume_ = new QCheckBox(QStringLiteral("Alterar o Volume na NFe"), this);
        caixa_volume_->setObjectName(QStringLiteral("cbalterar_volume_nfe"));
        form->addRow(caixa_volume_);
        volume_ = edit("edtvolume", QStringLiteral("Volume"));
        correcao_ = new QPlainTextEdit(this);
        correcao_->setObjectName(QStringLiteral("mecorrecao"));
        form->addRow(QStringLiteral("Correção ( A Correção deve conter no minímo 15 caracteres para a CC-e ser autorizada)"),
                     correcao_);
        auto* botoes = new QHBoxLayout;
        const auto botao = [&](const char* nome, const QString& legenda, std::function<void()> acao) {
            QPushButton* b = botao_janela(this, nome, legenda, std::move(acao));
            botoes->addWidget(b);
            return b;
        };
        anterior_ = botao("btnAnterior", QStringLiteral("<"), [this] { navega(false); });
        proximo_ = botao("btnProximo", QStringLiteral(">"), [this] { navega(true); });
        gravar_ = botao("btngravar", QStringLiteral("Gravar"), [this] { btngravarClick(); });
        alterar_ = botao("btnalterar", QStringLiteral("Alterar"), [this] { btnalterarClick(); });
        excluir_ = botao("btnexcluir", QStringLiteral("Excluir"), [this] { btnexcluirClick(); });
        botao("btnlimpar", QStringLiteral("Limpar"), [this] { btnlimparClick(); });
        botao("btnimprimir", QStringLiteral("Imprimir"), [this] { btnimprimirClick(); });
        botao("btnenviar_email", QStringLiteral("E-mail"), [this] { btnenviar_emailClick(); });
        botao("btnsair", QStringLiteral("Sair"), [this] { reject(); });
        layout->addLayout(botoes);

        connect(caixa_transportadora_, &QCheckBox::toggled, this, [this](bool on) { mostraTransportadora(on); });
        connect(caixa_volume_, &QCheckBox::toggled, this, [this](bool on) { volume_->setVisible(on); });
        // editingFinished comes both on Enter and on leaving the field, so one entry can fire it
        // twice; digitado() lets the first through and stops the repeat.
        connect(numero_nf_, &QLineEdit::editingFinished, this, [this] { executa([this] { edtnumero_nfExit(); }); });
        connect(numero_, &QLineEdit::editingFinished, this, [this] { executa([this] { edtnumeroExit(); }); });
        connect(transportadora_, &QLineEdit::editingFinished, this, [this] { executa([this] { leTransportadora(false); }); });
        connect(redespacho_, &QLineEdit::editingFinished, this, [this] { executa([this] { leTransportadora(true); }); });
        // A new volume rebuilds the whole correction text.
        connect(volume_, &QLineEdit::editingFinished, this, [this] { executa([this] { monta_texto_correcao_carta(); }); });
        // F7 and F8 step through the invoice's letters, as the arrow buttons do, but only with the
        // cursor in the letter number.
        defineTecla(Qt::Key_F7, [this] {
            if (focusWidget() == numero_) {
                navega(false);
            }
        });
        defineTecla(Qt::Key_F8, [this] {
            if (focusWidget() == numero_) {
                navega(true);
            }
        });
        defineTecla(Qt::Key_F4, [this] {
            if (focusWidget() == numero_nf_) {
                sbconsulta_nfClick();
            } else if (focusWidget() == transportadora_ || focusWidget() == redespacho_) {
                consultaTransportadora(focusWidget() == redespacho_);
            }
        });
        defineTecla(Qt::Key_F3, [this] {
            if (focusWidget() == transportadora_ || focusWidget() == redespacho_) {
                cadastraTransportadora();
            }
        });
        defineTecla(Qt::Key_F2, [this] { trata_tecla_cadastro(Qt::Key_F2, 0, this, cds_); });
        defineTecla(Qt::Key_H, [this] { trata_tecla_cadastro(Qt::Key_H, 2, this, cds_); }, Qt::ControlModifier);
        // Focus moves to the button first so that the field being typed in runs its exit handler:
        // a volume just typed reaches the correction text before the save reads it. A disabled
        // button means there is nothing to save, and the key does nothing.
        defineTecla(Qt::Key_F10, [this] {
            if (gravar_->isEnabled()) {
                gravar_->setFocus();
                btngravarClick();
            }
        });
        // Must stay at the end of the constructor: clearing the screen touches the fields, buttons
        // and datasets created above.
        exige_privilegio_tela(dm->Firebird, *this, [this] {
            btnlimparClick();
            numero_nf_->setFocus();
        });
    }

    ~Tfrmmov_nota_fiscal_venda_carta_correcao() override {
        // The clean-up talks to the database and may fail, and a destructor must not let an
        // exception out, hence the wrapper.
        limpa_sem_falha([this] {
            liberaBloqueio();
            cds_.cancel();
            // cancel() drops only the row being edited; rows already posted stay in the change log
            // until cancelUpdates() empties it.
            if (cds_.active() && cds_.changeCount() > 0) {
                cds_.cancelUpdates();
            }
        });
        // These globals tell the window which invoice or letter to open with; left set, the next
        // opening would come up on the same one.
        serie_nota_carta_correcao = 0;
        numero_nota_carta_correcao = 0;
        numero_carta_correcao_selecionada = 0;
    }

private:

    // Inside a save, read in its transaction (what it sees is what its insert is checked against).
    int proximo_numero(int serie, int numero) {
        // The highest stored number plus one, per company, series and invoice. Gaps are not
        // filled: with 1, 2 and 4 stored the next is 5.
        return numero_consulta("SELECT MAX(NUMERO) NUMERO FROM MOV_IT_NOTA_CARTA_CORRECAO WHERE EMPRESA = :EMPRESA "
                               "AND SERIE_NF = :SERIE AND NUMERO_NF = :NUMERO",
                               {{"EMPRESA", db::Value(empresa_atual)}, {"SERIE", db::Value(serie)}, {"NUMERO", db::Value(numero)}},
                               dm->Firebird.openTransaction()) +
               1;
    }

    // Shows or hides the four carrier fields and the lookup buttons of those that have one. Hidden
    // fields keep their text, and the save ignores it because it goes by the check box.
    void mostraTransportadora(bool on) {
        for (QLineEdit* e : {transportadora_, nome_transportadora_, redespacho_, nome_redespacho_}) {
            e->setVisible(on);
            if (consultas_.count(e)) {
                consultas_[e]->setVisible(on);
            }
        }
    }

    void mostraCabecalho() {
        cliente_->setText(cab_.achou ? QString::number(cab_.cliente) : QString());
        nome_cliente_->setText(cab_.nome);
        endereco_->setText(cab_.endereco);
        emissao_nf_->setText(cab_.achou ? cab_.emissao.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        total_->setText(cab_.achou ? ui::formataNumero(cab_.total, QStringLiteral(",0.00")) : QString());
        // Without an invoice the number and series stay as they are, so the caller decides what
        // those two fields show.
        if (cab_.achou) {
            numero_nf_->setText(QString::number(cab_.numero));
            serie_nf_->setText(QString::number(cab_.serie));
        }
    }

    // Loads one letter into the dataset, replacing whatever was there. No match is not an error:
    // the set is simply empty and callers test isEmpty().
    void abreCarta(int serie, int numero, int carta) {
        // The parameters are used when the set opens, so it is closed first; an open set would go
        // on showing the earlier letter.
        cds_.close();
        provider_.param("EMPRESA") = empresa_atual;
        provider_.param("SERIE_NF") = serie;
        provider_.param("NUMERO_NF") = numero;
        provider_.param("NUMERO") = carta;
        cds_.open();
    }

    // A new letter on screen for the invoice (none: an empty one).
    void novaCarta(int numero_carta) {
        // Key 0, 0, 0 matches no letter, which gives an empty set with the right columns to append
        // to.
        abreCarta(0, 0, 0);
        cds_.append();
        cds_.fieldByName("EMPRESA").setValue(db::Value(empresa_atual));
        // With no invoice chosen the series comes from serie_documento, which btnlimparClick has
        // just set.
        cds_.fieldByName("SERIE_NF").setValue(db::Value(cab_.achou ? cab_.serie : serie_documento.toInt()));
        cds_.fieldByName("NUMERO_NF").setValue(db::Value(cab_.numero));
        // Provisional: the final number is given while saving.
        cds_.fieldByName("NUMERO").setValue(db::Value(numero_carta));
        cds_.fieldByName("EMISSAO").setValue(db::Value(relogio()));
        cds_.fieldByName("STATUS").setAsString(kPendente);
        // In both flags "1" means no change and "2" means that the letter changes the invoice's
        // data.
        cds_.fieldByName("MUDANCA_TRANSPORTADORA").setAsString(QStringLiteral("1"));
        cds_.fieldByName("MUDANCA_VOLUME").setAsString(QStringLiteral("1"));
        numero_->setText(numero_carta > 0 ? QString::number(numero_carta) : QString());
        emissao_->setText(relogio().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
        status_->setText(kPendente);
        correcao_->clear();
        transportadora_->clear();
        nome_transportadora_->clear();
        redespacho_->clear();
        nome_redespacho_->clear();
        volume_->clear();
        caixa_transportadora_->setChecked(false);
        caixa_volume_->setChecked(false);
        // Called even though the check box has a handler: toggled fires only when the state
        // changes, so a box already clear would leave the fields as they were. The volume field is
        // hidden directly for the same reason.
        mostraTransportadora(false);
        volume_->hide();
        // Without the privilege to save, the new letter is shown locked.
        habilita(permite_gravar_tela);
        gravar_->setEnabled(permite_gravar_tela);
        alterar_->setEnabled(false);
    }

    // Puts the loaded letter on screen, locked until "Alterar" opens it; callers must have checked
    // that the set holds a row.
    void mostraCarta() {
        numero_->setText(cds_.fieldByName("NUMERO").asString());
        emissao_->setText(cds_.fieldByName("EMISSAO").asDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
        status_->setText(cds_.fieldByName("STATUS").asString());
        correcao_->setPlainText(cds_.fieldByName("CORRECAO").asString());
        const bool muda = cds_.fieldByName("MUDANCA_TRANSPORTADORA").asString() == QLatin1String("2");
        caixa_transportadora_->setChecked(muda);
        mostraTransportadora(muda);
        // A letter without a carrier shows an empty field rather than a code.
        transportadora_->setText(cds_.fieldByName("TRANSPORTADORA").isNull() ? QString() : cds_.fieldByName("TRANSPORTADORA").asString());
        nome_transportadora_->setText(cds_.fieldByName("NOME_TRANSPORTADORA").asString());
        redespacho_->setText(cds_.fieldByName("REDESPACHO").isNull() ? QString() : cds_.fieldByName("REDESPACHO").asString());
        nome_redespacho_->setText(cds_.fieldByName("NOME_REDESPACHO").asString());
        const bool volume = cds_.fieldByName("MUDANCA_VOLUME").asString() == QLatin1String("2");
        caixa_volume_->setChecked(volume);
        volume_->setVisible(volume);
        volume_->setText(volume ? ui::formataNumero(cds_.fieldByName("VOLUME").asFloat(), QStringLiteral("0.00000")) : QString());
        // Locking also stops the text builder: with the correction read-only,
        // monta_texto_correcao_carta returns at once and the stored text stays as it was saved.
        habilita(false);
        gravar_->setEnabled(false);
        alterar_->setEnabled(permite_gravar_tela);
    }

    // Besides editing, the read-only state is tested by the carrier and text methods to tell a
    // letter being written from one merely shown, so a field left out here would change their
    // behaviour too.
    void habilita(bool on) {
        for (QLineEdit* e : {emissao_, transportadora_, redespacho_, volume_}) {
            e->setReadOnly(!on);
        }
        caixa_transportadora_->setEnabled(on);
        caixa_volume_->setEnabled(on);
        correcao_->setReadOnly(!on);
    }

    // Starts the screen over in one of three ways, by the globals the caller left: invoice and
    // letter given shows that letter; invoice alone starts its next letter; neither gives a blank
    // letter in the company's default series. Any lock and unsaved change is dropped first.
    void btnlimparClick() {
        liberaBloqueio();
        cds_.cancel();
        if (cds_.active() && cds_.changeCount() > 0) {
            cds_.cancelUpdates();
        }
        cab_ = {};
        if (serie_nota_carta_correcao >= 1 && numero_nota_carta_correcao >= 1 && numero_carta_correcao_selecionada >= 1) {
            cab_ = le_cabecalho(serie_nota_carta_correcao, numero_nota_carta_correcao);
            mostraCabecalho();
            abreCarta(serie_nota_carta_correcao, numero_nota_carta_correcao, numero_carta_correcao_selecionada);
            modo_ = Modo::Fixo;
            if (!cds_.isEmpty()) {
                mostraCarta();
            }
            return;
        }
        const bool entregue = serie_nota_carta_correcao >= 1 && numero_nota_carta_correcao >= 1;
        // serie_documento is also the series novaCarta falls back on and the one the invoice
        // lookup changes, so it is set before either can run.
        serie_documento = entregue ? QString::number(serie_nota_carta_correcao) : fiscal::campo_empresa("SERIE_NOTA_FISCAL_VENDA");
        modo_ = Modo::Novo;
        numero_nf_->clear();
        serie_nf_->setText(serie_documento);
        mostraCabecalho();
        // The blank letter comes first, so when the given invoice turns out not to exist the
        // screen is already in a usable state.
        novaCarta(0);
        if (!entregue) {
            return;
        }
        cab_ = le_cabecalho(serie_nota_carta_correcao, numero_nota_carta_correcao);
        if (!cab_.achou) {
            mostra_mensagem(QStringLiteral("A NF-e informada não foi encontrada. Verifique..."));
            // Forgetting the invoice makes the next clearing start blank instead of repeating the
            // message.
            serie_nota_carta_correcao = 0;
            numero_nota_carta_correcao = 0;
            return;
        }
        // A new letter in this mode keeps the number shown here unless other letters were stored
        // before the save.
        modo_ = Modo::Fixo;
        mostraCabecalho();
        novaCarta(proximo_numero(cab_.serie, cab_.numero));
        numero_->setFocus();
    }

    // Leaving the field without typing in it changes nothing.
    static bool digitado(QLineEdit* e) {
        // isModified() is set by typing and cleared by setText(), so values the program fills in
        // do not count. The flag is reset here, which makes each entry count once.
        const bool sim = e->isModified();
        e->setModified(false);
        return sim;
    }

    // A typed invoice number loads the invoice and starts its next letter. A number below 1 leaves
    // the current invoice in place, and one that does not exist clears the whole screen.
    void edtnumero_nfExit() {
        if (!digitado(numero_nf_)) {
            return;
        }
        correcao_->clear();
        const int numero = numero_nf_->text().trimmed().toInt();
        const int serie = serie_nf_->text().trimmed().toInt();
        if (numero < 1) {
            return;
        }
        cab_ = le_cabecalho(serie, numero);
        if (!cab_.achou) {
            // Cleared before btnlimparClick, which would otherwise load the invoice handed over
            // earlier.
            serie_nota_carta_correcao = numero_nota_carta_correcao = 0;
            btnlimparClick();
            return;
        }
        modo_ = Modo::Fixo;
        mostraCabecalho();
        novaCarta(proximo_numero(cab_.serie, cab_.numero));
    }

    // A typed letter number shows that letter when it is stored; otherwise it starts a new one.
    // Without an invoice there is nothing to look in and the entry is ignored.
    void edtnumeroExit() {
        if (!digitado(numero_) || !cab_.achou) {
            return;
        }
        // From here on this name is the typed number and hides the function called above.
        const int digitado = numero_->text().trimmed().toInt();
        abreCarta(cab_.serie, cab_.numero, digitado);
        if (!cds_.isEmpty()) {
            modo_ = Modo::Fixo;
            mostraCarta();
            return;
        }
        const int proximo = proximo_numero(cab_.serie, cab_.numero);
        // With 3 as the next number: typing 2, which is not stored, brings up 3 and keeps it;
        // typing 7 shows 7, but the save stores it as 3.
        modo_ = digitado < proximo ? Modo::NovoNumeroMantido : Modo::Novo;
        novaCarta(digitado < proximo ? proximo : digitado);
    }

    // Goes to the nearest stored letter above or below the number on screen, skipping gaps: with
    // 1, 2 and 4 stored, forward from 2 gives 4. At either end nothing changes.
    void navega(bool adiante) {
        if (!cab_.achou) {
            return;
        }
        // An empty number counts as 0, so forward finds the first letter and backward finds none.
        const int atual = numero_->text().trimmed().toInt();
        const int carta = numero_consulta(
            adiante ? "SELECT FIRST 1 NUMERO FROM MOV_IT_NOTA_CARTA_CORRECAO WHERE EMPRESA = :EMPRESA AND SERIE_NF = :SERIE_NF "
                      "AND NUMERO_NF = :NUMERO_NF AND NUMERO > :NUMERO ORDER BY NUMERO"
                    : "SELECT FIRST 1 NUMERO FROM MOV_IT_NOTA_CARTA_CORRECAO WHERE EMPRESA = :EMPRESA AND SERIE_NF = :SERIE_NF "
                      "AND NUMERO_NF = :NUMERO_NF AND NUMERO < :NUMERO ORDER BY NUMERO DESC",
            {{"EMPRESA", db::Value(empresa_atual)},
             {"SERIE_NF", db::Value(cab_.serie)},
             {"NUMERO_NF", db::Value(cab_.numero)},
             {"NUMERO", db::Value(atual)}});
        if (carta < 1) {
            return;
        }
        abreCarta(cab_.serie, cab_.numero, carta);
        modo_ = Modo::Fixo;
        mostraCarta();
    }

    // A typed carrier code: an active carrier fills its name, anything else is cleared.
    void leTransportadora(bool redespacho) {
        QLineEdit* codigo = redespacho ? redespacho_ : transportadora_;
        QLineEdit* nome = redespacho ? nome_redespacho_ : nome_transportadora_;
        // A letter that is only being shown must not have its carrier revalidated or its text
        // rebuilt.
        if (codigo->isReadOnly()) {
            return;
        }
        // The leading zero turns an empty field into code 0, and "12" into "012", still 12.
        const Transportadora t = le_transportadora((QStringLiteral("0") + codigo->text().trimmed()).toInt());
        // In this column "1" marks an active carrier and "2" an inactive one.
        if (t.achou && t.inativo == QLatin1String("1")) {
            codigo->setText(QString::number(t.codigo));
            nome->setText(t.nome);
        } else {
            // Only an inactive carrier is explained; an unknown code is cleared without a message.
            if (t.achou && t.inativo == QLatin1String("2")) {
                mostra_mensagem(QStringLiteral("A transportadora ") + t.nome + QStringLiteral(" encontra-se inativa. Verifique..."));
            }
            codigo->clear();
            nome->clear();
        }
        monta_texto_correcao_carta();
    }

    // Text that is not a number counts as 0, which the text builder treats as no volume given.
    double volumeDigitado() const { return ui::leNumero(volume_->text()).value_or(0); }

    // Rebuilds the correction from the ticked boxes: carrier, redispatch, then volumes. It
    // replaces the whole memo, so wording typed by hand is lost whenever a carrier or volume field
    // is left after that; free text belongs after those fields are filled.
    void monta_texto_correcao_carta() {
        if (correcao_->isReadOnly()) {
            return;
        }
        // Starts empty, so with nothing to compose the memo ends up empty as well.
        QString texto;
        if (caixa_transportadora_->isChecked() && transportadora_->text().toInt() > 0) {
            texto = frase_transportadora(QStringLiteral("A MERCADORIA SERÁ TRANSPORTADA PELA EMPRESA "),
                                         le_transportadora(transportadora_->text().toInt()));
        }
        if (caixa_transportadora_->isChecked() && redespacho_->text().toInt() > 0) {
            texto += frase_transportadora(QStringLiteral("O REDESPACHO SERÁ FEITO PELA EMPRESA "),
                                          le_transportadora(redespacho_->text().toInt()));
        }
        // Going from 10 to 12 volumes gives one sentence with both quantities, the old one from
        // the invoice header as last read and both with five decimals.
        if (caixa_volume_->isChecked() && volumeDigitado() > 0) {
            texto += QStringLiteral("ALTERADO A QUANTIDADE DE VOLUME(S) DE ") + ui::formataNumero(cab_.volume, QStringLiteral(",0.00000")) +
                     QStringLiteral(" PARA ") + ui::formataNumero(volumeDigitado(), QStringLiteral(",0.00000")) +
                     QStringLiteral(" VOLUME(S).");
        }
        correcao_->setPlainText(texto);
    }

    // A stored letter's row lock, held from "Alterar" on; when another attachment holds it the
    // change is dropped and the server's lock error goes on.
    void bloqueia_registro_carta_correcao() {
        // Letters in the two other modes have no stored row to hold, and an empty set has no key
        // to lock by.
        if (modo_ != Modo::Fixo || cds_.isEmpty()) {
            return;
        }
        // Lets go of any earlier lock, so the window holds one letter at a time.
        liberaBloqueio();
        try {
            forms::TravaRegistro::Chaves chaves;
            for (const char* c : {"EMPRESA", "SERIE_NF", "NUMERO_NF", "NUMERO"}) {
                chaves.emplace_back(c, cds_.fieldByName(c).value());
            }
            trava_.trava("MOV_IT_NOTA_CARTA_CORRECAO", chaves);
        } catch (const db::Error&) {
            // The change is undone before the error goes on. Rethrowing matters: it stops
            // btnalterarClick before the fields are opened and btngravarClick before anything is
            // written.
            liberaBloqueio();
            cds_.cancel();
            if (cds_.changeCount() > 0) {
                cds_.cancelUpdates();
            }
            numero_->setFocus();
            throw;
        }
    }

    void liberaBloqueio() { trava_.libera(); }

    // The invoice lookup: a chosen invoice of the current series takes the next letter number.
    void sbconsulta_nfClick() {
        // The lookup works through globals: the typed text goes in as its starting text, and the
        // chosen invoice's number comes back, with 0 meaning that nothing was chosen.
        numero_nf_->setFocus();
        texto_retorno = numero_nf_->text();
        codigo_retorno = 0;
        filtro_relatorio.clear();
        abreTela(QStringLiteral("frmcons_nota_fiscal_venda"), this);
        titulo_tela_atual = windowTitle();
        if (codigo_retorno == 0) {
            return;
        }
        // The lookup leaves the chosen invoice's series in serie_documento.
        serie_nf_->setText(serie_documento);
        numero_nf_->setText(QString::number(codigo_retorno));
        // setText() has just cleared the modified flag, and the exit handler ignores a field that
        // was not typed in, so the flag is set by hand to make it load the invoice.
        numero_nf_->setModified(true);
        edtnumero_nfExit();
    }

    // The carrier lookup of a carrier field, while a letter is being written.
    void consultaTransportadora(bool redespacho) {
        // An enabled "Alterar" means a stored letter is being shown rather than written, so its
        // carrier may not be chosen anew.
        if (alterar_->isEnabled() || !permite_gravar_tela || transportadora_->isReadOnly()) {
            return;
        }
        QLineEdit* codigo = redespacho ? redespacho_ : transportadora_;
        codigo->setFocus();
        texto_retorno = (redespacho ? nome_redespacho_ : nome_transportadora_)->text();
        codigo_retorno = 0;
        // The person lookup is shared by several kinds of person; the other flags are cleared so
        // that just the carrier one is on.
        consulta_clientes = consulta_fornecedores = consulta_vendedores = consulta_funcionarios = consulta_convenios = false;
        consulta_transportadoras = true;
        origem_dados = QStringLiteral("Servidor");
        abreTela(QStringLiteral("frmcons_pessoa"), this);
        titulo_tela_atual = windowTitle();
        if (codigo_retorno == 0) {
            return;
        }
        codigo->setText(QString::number(codigo_retorno));
        // The chosen code passes the same test as a typed one, so an inactive carrier is refused
        // here too.
        leTransportadora(redespacho);
        // An empty code means the carrier was refused and the cursor stays put; otherwise it moves
        // on from carrier to redispatch, or from redispatch to the correction text.
        if (!codigo->text().isEmpty()) {
            (redespacho ? static_cast<QWidget*>(correcao_) : redespacho_)->setFocus();
        }
    }

    // F3: the person registration, to register or change a carrier.
    void cadastraTransportadora() {
        // Earlier selections are cleared before the carrier flags go up, and the flags come down
        // again after the window closes, so that later openings of the person registration do not
        // inherit them.
        limpa_selecao_pessoa();
        cadastra_transportadora = altera_transportadora = true;
        abreTela(QStringLiteral("frmcad_pessoa"), this);
        cadastra_transportadora = altera_transportadora = false;
        restaura_tela(dm->Firebird, *this);
    }

    void btnalterarClick() {
        // Read again because another workstation may have sent or deleted the letter since it was
        // shown.
        abreCarta(cab_.serie, cab_.numero, numero_->text().toInt());
        if (cds_.isEmpty()) {
            mostra_mensagem(QStringLiteral("Carta de Correção Eletrônica não Informado ou Inexistente. Verifique..."));
            numero_nf_->setFocus();
            return;
        }
        const QString s = cds_.fieldByName("STATUS").asString();
        if (s != kPendente) {
            mostra_mensagem(QStringLiteral("Carta de Correção Eletrônica com Status \"") + s +
                            QStringLiteral("\". Somente é Possível Alterar Carta de Correção Eletrônica com o Status \"") + kPendente +
                            QStringLiteral("\""));
            numero_->setFocus();
            throw Abort();
        }
        // Set before locking, since the lock is taken only in this mode.
        modo_ = Modo::Fixo;
        // Throws when the letter is held elsewhere, and the fields below then stay locked.
        bloqueia_registro_carta_correcao();
        habilita(true);
        alterar_->setEnabled(false);
        gravar_->setEnabled(true);
        correcao_->setFocus();
    }

    // Like changing, deleting is limited to pending letters, judged on a fresh read. A sent letter
    // is on record at the authority and stays.
    void btnexcluirClick() {
        abreCarta(cab_.serie, cab_.numero, numero_->text().toInt());
        if (cds_.isEmpty()) {
            mostra_aviso_exclusao_invalida(QStringLiteral("Carta de Correção Eletrônica"));
            btnlimparClick();
            return;
        }
        const QString s = cds_.fieldByName("STATUS").asString();
        if (s != kPendente) {
            mostra_mensagem(QStringLiteral("Carta de Correção Eletrônica com Status \"") + s +
                            QStringLiteral("\". Somente é Possível Excluir Carta de Correção Eletrônica com o Status \"") + kPendente +
                            QStringLiteral("\""));
            numero_->setFocus();
            throw Abort();
        }
        if (confirma_exclusao(QStringLiteral("Desejas Realmente Excluir a Carta de Correção Eletrônica"), cab_.nome)) {
            cds_.deleteRecord();
            salva_alteracoes(dm->Firebird, cds_);
        }
        // Reached also when the user declines, and clears the screen in both cases.
        btnlimparClick();
    }

    // Does not return: it throws Abort after the message. Callers rely on this and go on without
    // an else, as when the save reads the date.
    void falha(QWidget* campo, const QString& texto) {
        mostra_mensagem(texto);
        if (campo) {
            campo->setFocus();
        }
        throw Abort();
    }

    // Checks the invoice and the fields, stores the letter, sends it when still pending and then
    // offers to print it. The order matters: the row must be stored under its final number before
    // the event is built from it.
    void btngravarClick() {
        // The status is read again at the moment of saving, as the invoice may have changed since
        // it was shown. With no invoice chosen the status is empty and the save is refused too.
        cab_ = le_cabecalho(cab_.serie, cab_.numero);
        if (cab_.status != QLatin1String("NFE Autorizada")) {
            falha(nullptr, QStringLiteral("A NF-e está com status \"") + cab_.status +
                               QStringLiteral("\".\rSomente é possível emitir CC-e para notas com status \"NFE Autorizada\"."));
        }
        // Two readings of the same text: the complete date and time, or just the first ten
        // characters as a date. A valid day followed by an impossible hour is therefore accepted
        // and saved as midnight of that day; the save is refused only when both readings fail.
        const QDateTime emissao = QDateTime::fromString(emissao_->text().trimmed(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        const std::optional<QDate> so_data = ui::leData(emissao_->text().trimmed().left(10));
        if (!emissao.isValid() && !so_data) {
            falha(emissao_, QStringLiteral("Data de Emissão da Carta de Correção Eletrônica não Informado ou Inválido. Verifique..."));
        }
        if (caixa_transportadora_->isChecked() &&
            verifica_campo_nao_informado(transportadora_->text(), QStringLiteral("Transportadora da Carta de Correção Eletrônica"))) {
            transportadora_->setFocus();
            throw Abort();
        }
        // The memo shows a composed CR as a line break; the letter keeps the CR.
        const QString correcao = correcao_->toPlainText().replace(QLatin1Char('\n'), QLatin1Char('\r'));
        if (verifica_campo_nao_informado(correcao, QStringLiteral("Correção da Carta de Correção Eletrônica"))) {
            correcao_->setFocus();
            throw Abort();
        }
        // Counts every character, spaces and line ends included. The authority demands at least 15
        // characters in a correction, so a shorter one is stopped before it is stored.
        if (correcao.size() < 15) {
            falha(correcao_, QStringLiteral("Para autorizar a Carta de Correção Eletrônica é necessário que o campo \"Correção\" "
                                            "tenha 15 ou mais caracteres.\rVerifique."));
        }
        // A new letter is already being inserted; a stored one, or one posted by an earlier
        // attempt that did not go through, is at rest and must be put into edit first.
        if (cds_.state() == db::ClientDataSet::State::Browse) {
            cds_.edit();
        }
        cds_.fieldByName("EMISSAO").setValue(db::Value(emissao.isValid() ? emissao : QDateTime(*so_data, QTime(0, 0))));
        cds_.fieldByName("CORRECAO").setAsString(correcao);
        cds_.fieldByName("MUDANCA_TRANSPORTADORA").setAsString(caixa_transportadora_->isChecked() ? QStringLiteral("2") : QStringLiteral("1"));
        cds_.fieldByName("MUDANCA_VOLUME").setAsString(caixa_volume_->isChecked() ? QStringLiteral("2") : QStringLiteral("1"));
        // An empty, zero or unreadable code becomes NULL, so the column holds either a real code
        // or nothing.
        const auto codigo = [](QLineEdit* e) { return e->text().toInt() > 0 ? db::Value(e->text().toInt()) : db::Value(); };
        // The check box rules, not the field: a carrier or volume left in a hidden field is saved
        // as NULL.
        cds_.fieldByName("TRANSPORTADORA").setValue(caixa_transportadora_->isChecked() ? codigo(transportadora_) : db::Value());
        cds_.fieldByName("REDESPACHO").setValue(caixa_transportadora_->isChecked() ? codigo(redespacho_) : db::Value());
        cds_.fieldByName("VOLUME").setValue(caixa_volume_->isChecked() ? db::Value(volumeDigitado()) : db::Value());
        // Puts the row in the local change log; the database sees it only when the changes are
        // saved below.
        cds_.post();
        // When refused, the row stays posted but unsaved and the screen stays as it is, so the
        // save can be tried again.
        if (!verifica_senha_prevencao(modo_ != Modo::Fixo)) {
            return;
        }
        // Another workstation holding the letter refuses the save; ours is let go before the
        // save writes it.
        bloqueia_registro_carta_correcao();
        liberaBloqueio();
        // A letter that could not be stored is not sent: the authority would hold a correction
        // the database does not know.
        // Only a new letter, numbered inside the save, can take another number when run again.
        const bool nova = cds_.updateStatus() == db::UpdateStatus::Inserted;
        const bool gravou = nova ? salva_alteracoes(dm->Firebird, {&cds_}, RepeticaoGravacao{})
                                 : salva_alteracoes(dm->Firebird, cds_);
        if (!gravou) {
            return;
        }
        // For a new letter the number comes from the handler that ran inside the save, since the
        // screen may show another.
        const int carta = nova ? numero_documento : cds_.fieldByName("NUMERO").asInteger();
        // The stored row is loaded again, so the status tested next and the text sent are those of
        // the database.
        abreCarta(cab_.serie, cab_.numero, carta);
        modo_ = Modo::Fixo;
        if (!cds_.isEmpty() && cds_.fieldByName("STATUS").asString() == kPendente) {
            envia_carta_correcao_eletronica();
        }
        // Only the button and F10 reach here: the saved letter goes to the printer as well.
        imprime(carta);
        btnlimparClick();
    }

    // The authorised letter on screen, reread; empty (after telling why) when it cannot go out.
    DadosImpressao cartaAutorizada(int carta = 0) {
        // Without a number given, the one on screen is used; when that is blank the next number is
        // taken, which has no row yet and so ends in the "not informed" message.
        if (carta < 1) {
            carta = numero_->text().toInt() > 0 ? numero_->text().toInt() : proximo_numero(cab_.serie, cab_.numero);
        }
        abreCarta(cab_.serie, cab_.numero, carta);
        if (cds_.isEmpty()) {
            mostra_mensagem(QStringLiteral("Lançamento da CC-e não Informada ou Inexistente. Verifique..."));
            btnlimparClick();
            return {};
        }
        mostraCarta();
        // The letter stays on screen, but the empty result tells the caller to stop.
        if (cds_.fieldByName("STATUS").asString() != kAutorizada) {
            mostra_mensagem(QStringLiteral("Para imprimir a CC-e é necessário que a mesma esteja Autorizada. Verifique..."));
            return {};
        }
        return le_impressao(cab_.serie, cab_.numero, carta);
    }

    void btnimprimirClick() { imprime(0); }

    // Prints the given letter, or the one on screen for 0. The save passes the number because the
    // field may still show the number before renumbering.
    void imprime(int carta) {
        const DadosImpressao d = cartaAutorizada(carta);
        if (!d.achou || !mostra_confirmacao(QStringLiteral("Desejas Realmente Imprimir a CC-e?"))) {
            return;
        }
        // Doubles as the answer of the destination dialog: below 1 means nothing to print, 1 the
        // preview and anything else the printer. It is zeroed first so that an old answer is not
        // taken for a new one.
        contador_linhas_impressao = 0;
        mostra_destino(this, [](TfrmDestino& f) {
            f.cbdos->setEnabled(true);
            f.cbdos->setChecked(false);
            f.rbImpressora->setChecked(true);
        });
        titulo_tela_atual = windowTitle();
        if (contador_linhas_impressao < 1) {
            return;
        }
        report::Report r;
        monta_carta(r, d);
        report::Job job;
        // The job keeps a pointer to the report, so the report must live until the job is done.
        job.reports.push_back(&r);
        if (contador_linhas_impressao == 1) {
            report::PreviewWindow(job, {r.title, QStringLiteral("Zentorix")}, this).exec();
        } else {
            report::PrintOptions o;
            // At least one copy, even when the global count is zero or negative.
            o.copies = std::max(1, quantidade_copias);
            o.documentName = r.title;
            report::printJob(job, o);
        }
    }

    // The letter as PDF and its event file, mailed to the customer.
    void btnenviar_emailClick() {
        const DadosImpressao d = cartaAutorizada();
        if (!d.achou || !mostra_confirmacao(QStringLiteral("Desejas Realmente Enviar um E-mail da CC-e?"))) {
            return;
        }
        if (d.email.trimmed().isEmpty()) {
            mostra_mensagem(QStringLiteral("O Cliente ") + d.nome + QStringLiteral(" não Possui E-mail Cadastrado. Verifique..."));
            numero_->setFocus();
            throw Abort();
        }
        const QString pasta = confere_pasta_temporaria_local();
        if (pasta.isEmpty()) {
            return;
        }
        const QString emissao = cds_.fieldByName("EMISSAO").asDateTime().toString(QStringLiteral("dd/MM/yyyy"));
        // The event file lies under a month folder when the component is set to split by month.
        // The name is cut from the date text: 15/03/2024 gives "20" + "24" + "03", that is 202403.
        const QString mes = fiscal::componentes_fiscais().ZxNFe1.Configuracoes().Arquivos().SepararPorMes()
                                ? QStringLiteral("20") + emissao.mid(8, 2) + emissao.mid(3, 2) + QLatin1Char('/')
                                : QString();
        // Rebuilds the file name from its parts: 110110, the NF-e code of a correction event, then
        // the invoice key and the letter number in two digits, 3 becoming 03. It has to match the
        // name the event file was saved under, or no attachment is found.
        const QString xml = fiscal::pasta_documentos_nfe() + QLatin1Char('/') + mes + QStringLiteral("Evento/CCe/110110") + d.chave +
                            completa_zeros_esquerda(d.numero, 2) + QStringLiteral("-procEventoNFe.xml");
        if (!confere_anexo_email(xml)) {
            return;
        }
        const QString pdf = QDir(pasta).absoluteFilePath(QStringLiteral("CCE_") + d.numero_nf + QStringLiteral(".pdf"));
        report::Report r;
        monta_carta(r, d);
        report::Job job;
        job.reports.push_back(&r);
        report::writePdf(job, pdf, {r.title, QStringLiteral("Zentorix")});
        const auto e = [](const char* c) { return fiscal::campo_empresa(c); };
        // Reads a field of the logged-in user for the signature; a missing column gives an empty
        // text.
        const auto u = [](const char* c) {
            const db::Field* f = dm->qryusuario_sistema.findField(c);
            return f ? f->asString() : QString();
        };
        const QString corpo = QStringLiteral("Prezado Cliente.......: ") + d.nome + QStringLiteral("\r\n\n") +
                              QStringLiteral("          Você está Recebendo a CC-e de Nº ") + completa_zeros_esquerda(d.numero, 2) +
                              QStringLiteral(" referente a NF-e ") + d.numero_nf + QStringLiteral(" Série ") + d.serie +
                              QStringLiteral(" da ") + e("NOME") + QStringLiteral("\r\n\nSAUDAÇÕES\r\n\n") + e("NOME") +
                              QStringLiteral("\r\n") + e("ENDERECO") + QStringLiteral(", ") + e("NUMERO") + QStringLiteral("\r\n") +
                              e("BAIRRO") + QStringLiteral("\r\n") + e("CEP") + QStringLiteral(" - ") + e("NOME_CIDADE") +
                              QStringLiteral(" - ") + e("ESTADO") + QStringLiteral("\r\nFone..: ") + e("FONE_01") +
                              QStringLiteral("  Fax..: ") + e("FAX") + QStringLiteral("\r\n\n") + u("NOME") + QStringLiteral("\r\n") +
                              u("DESCRICAO_DEPARTAMENTO_EMPRESA") + QStringLiteral("\r\n");
        envia_email(dm->Firebird, QStringLiteral("Comunicado da Emissão da CC-e  ") + d.numero, corpo, QStringLiteral("Normal"),
                    QStringLiteral("Carta Correção NFE"), {d.email.trimmed()}, {pdf, xml});
    }

    int gera_numero_lote_cce() {
        return proximo_lote_carta_correcao(dm->Firebird, "MOV_IT_NOTA_CARTA_CORRECAO", empresa_atual);
    }

    void envia_carta_correcao_eletronica() {
        // Declining leaves the letter stored and pending, so it can still be changed, deleted or
        // sent with a later save.
        if (!mostra_confirmacao(QStringLiteral("Desejas Gerar o Arquivo XML da Carta de Correção Eletrônica?"))) {
            return;
        }
        inicia_barra_progresso(0, QStringLiteral("Gerando o Arquivo XML da CC-e. Aguarde..."));
        // Lives to the end of the method, so the progress bar is closed on each way out, the early
        // return and exceptions included.
        const FimBarraProgresso fim;
        cab_ = le_cabecalho(cab_.serie, cab_.numero);
        fiscal::TZxNFe& nfe = fiscal::componentes_fiscais().ZxNFe1;
        fiscal::configura_componente_nfe();
        // The component is shared by the whole program, so invoices and events left from earlier
        // work are cleared first; this also makes the event added below item 0, where the reply is
        // read.
        nfe.NotasFiscais.Clear();
        fiscal::TEventoNFe& ev = nfe.EventoNFe();
        ev.evento.Clear();
        const int lote = gera_numero_lote_cce();
        fiscal::TInfEvento& e = ev.evento.AdicionaNovo().infEvento;
        e.chNFe = cab_.chave.toStdString();
        // The event needs the 14 digits of the CNPJ: punctuation is removed and zeros lost on the
        // left are put back.
        e.CNPJ = completa_zeros_esquerda(extrai_somente_numeros(fiscal::campo_empresa("CNPJ_CPF")), 14).toStdString();
        const QDateTime quando = cds_.fieldByName("EMISSAO").asDateTime();
        e.dhEvento = fiscal::CodificaDataHora(quando.date().year(), quando.date().month(), quando.date().day(),
                                              quando.time().hour(), quando.time().minute(), quando.time().second());
        e.tpEvento = fiscal::tevCCe;
        // The letter's number within the invoice doubles as the event's sequence number, which is
        // why letters are numbered per invoice.
        e.nSeqEvento = cds_.fieldByName("NUMERO").asInteger();
        e.detEvento.xCorrecao = remove_acentos(cds_.fieldByName("CORRECAO").asString()).toStdString();
        e.detEvento.DefinexCondUso("");
        nfe.EnviaEvento(lote);
        const fiscal::TRetInfEvento& r = ev.evento.ObtemItem(0).RetInfEvento;
        // 135 is the reply for an event registered and linked to its invoice. With any other reply
        // nothing is written, and the letter stays pending and can be sent again.
        if (r.cStat != 135) {
            mostra_mensagem(QStringLiteral("Erro ao Emitir a Carta de Correção Eletrônica."));
            return;
        }
        cds_.edit();
        cds_.fieldByName("STATUS").setAsString(kAutorizada);
        cds_.fieldByName("LOTE_CCE").setValue(db::Value(lote));
        cds_.fieldByName("IDENTIFICACAO_ARQUIVO_XML_CCE").setAsString(QString::fromStdString(r.Id));
        cds_.fieldByName("PROTOCOLO_ENVIO_CCE").setAsString(QString::fromStdString(r.nProt));
        QString resposta = QString::fromStdString(nfe.WebServices().EnvEvento.RespostaXML);
        // Two steps, so that mixed line ends come out alike: pairs shrink to a line feed first,
        // then each line feed becomes a pair. Doing just the second step would double the carriage
        // return of existing pairs.
        resposta.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        cds_.fieldByName("ARQUIVO_XML_CCE").setAsString(resposta);
        cds_.post();
        // The order counts: the steps below go by index, 0 being the letter, 1 the invoice header
        // and 2 its lines.
        std::vector<db::ClientDataSet*> conjuntos{&cds_};
        if (cds_.fieldByName("MUDANCA_TRANSPORTADORA").asString() == QLatin1String("2") ||
            cds_.fieldByName("MUDANCA_VOLUME").asString() == QLatin1String("2")) {
            aplicaNaNota();
            conjuntos.push_back(&cdsnfe_);
            conjuntos.push_back(&cdsit_nfe_);
        }
        // The invoice rows the letter changed get their digests again (one already broken stays so).
        EtapasGravacao etapas;
        // Runs before each dataset is written, while the rows still hold their old values, so the
        // digests are checked against the data they were made from. The letter itself takes no
        // part.
        etapas.antesAplicar = [this](std::size_t i) {
            if (i == 0) {
                return;
            }
            const QString empresa = QString::number(empresa_atual);
            const QString serie = QString::number(cab_.serie);
            const QString numero = QString::number(cab_.numero);
            registros_hash.clear();
            if (i == 1) {
                registros_hash.push_back(registro_hash_nota_venda(cab_.serie, cab_.numero));
            } else {
                // Walks the changed lines only; the key uses the old SEQ because that is how the
                // stored row is found.
                for (db::Record* linha : cdsit_nfe_.changeLog()) {
                    const db::DeltaRecord d(cdsit_nfe_, *linha, db::UpdateKind::Modify);
                    registros_hash.push_back(registro_hash(QStringLiteral("MOV_IT_NOTA_VENDA_PRODUTO"),
                                                           {{QStringLiteral("EMPRESA"), empresa},
                                                            {QStringLiteral("SERIE"), serie},
                                                            {QStringLiteral("NUMERO"), numero},
                                                            {QStringLiteral("SEQ"), d.oldValue("SEQ").asString()}}));
                }
            }
            verifica_hash_registros(dm->Firebird);
        };
        // Writes the digests of the rows gathered just before, once their new values are in the
        // database.
        etapas.depoisAplicar = [](std::size_t i) {
            if (i > 0) {
                grava_hash_registros(dm->Firebird);
            }
        };
        // By now the authority has accepted the correction, so the reply must reach the database;
        // the protocol number goes along with the save for this reason.
        grava_resposta_carta_correcao(
            [&] { return salva_alteracoes(dm->Firebird, conjuntos, RepeticaoGravacao{1}, etapas); },
            QString::fromStdString(r.nProt));
    }

    // The letter's carrier and volumes written into the invoice header and its lines.
    void aplicaNaNota() {
        // Header and lines share the same key of company, series and number.
        for (db::Provider* p : {&nfe_, &itens_}) {
            p->param("EMPRESA") = empresa_atual;
            p->param("SERIE") = cab_.serie;
            p->param("NUMERO") = cab_.numero;
        }
        cdsnfe_.close();
        cdsnfe_.open();
        cdsit_nfe_.close();
        cdsit_nfe_.open();
        cdsnfe_.edit();
        // The header gets the volume rounded to a whole number, while the lines share the
        // unrounded one. A volume of 12.5 makes 12 in the header but is split as 12.5.
        if (cds_.fieldByName("MUDANCA_VOLUME").asString() == QLatin1String("2")) {
            const double volume = cds_.fieldByName("VOLUME").asFloat();
            cdsnfe_.fieldByName("VOLUME").setValue(db::Value(std::nearbyint(volume)));  // halves to even
            // A first pass adds up the quantities, since no line's share is known before the
            // total.
            double total = 0;
            for (cdsit_nfe_.first(); !cdsit_nfe_.eof(); cdsit_nfe_.next()) {
                total += cdsit_nfe_.fieldByName("QUANTIDADE").asFloat();
            }
            for (cdsit_nfe_.first(); !cdsit_nfe_.eof(); cdsit_nfe_.next()) {
                cdsit_nfe_.edit();
                // Each line gets its share by quantity: 12 volumes over lines of 10 and 30 give 12
                // × 10 / 40 = 3 and 9. With a total of 0 each line gets 0, which avoids the
                // division.
                cdsit_nfe_.fieldByName("VOLUME").setValue(
                    db::Value(total > 0 ? volume * cdsit_nfe_.fieldByName("QUANTIDADE").asFloat() / total : 0.0));
                cdsit_nfe_.post();
            }
        }
        if (cds_.fieldByName("MUDANCA_TRANSPORTADORA").asString() == QLatin1String("2")) {
            // The carrier is read by code again, so the invoice gets its present name and address
            // in full.
            copiaTransportadora(le_transportadora(cds_.fieldByName("TRANSPORTADORA").asInteger()), false);
            // Redispatch is optional; without one, the invoice keeps the redispatch data it had.
            if (cds_.fieldByName("REDESPACHO").asInteger() > 0) {
                copiaTransportadora(le_transportadora(cds_.fieldByName("REDESPACHO").asInteger()), true);
            }
        }
        cdsnfe_.post();
    }

    // Copies a carrier into one of the invoice's two sets of columns, the main one or the
    // redispatch one. The dataset must already be in edit; the caller posts.
    void copiaTransportadora(const Transportadora& t, bool redespacho) {
        // Each call names both columns and the flag picks one, so a new carrier field needs its
        // pair here.
        const auto grava = [&](const char* principal, const char* outro, const db::Value& v) {
            cdsnfe_.fieldByName(redespacho ? outro : principal).setValue(v);
        };
        grava("TRANSPORTADORA", "TRANSP_REDESPACHO", db::Value(t.codigo));
        grava("NOME_TRANSPORTADORA", "NOME_TRANSP_REDESPACHO", db::Value(t.nome));
        grava("ENDERECO_TRANSPORTADORA", "ENDERECO_TRANSP_REDESPACHO", db::Value(t.endereco));
        // This redispatch column ends in REDESP, shorter than its neighbours; the name must match
        // the table.
        grava("NUMERO_ENDERECO_TRANSPORTADORA", "NUMERO_ENDERECO_TRANSP_REDESP", db::Value(t.numero));
        grava("BAIRRO_TRANSPORTADORA", "BAIRRO_TRANSP_REDESPACHO", db::Value(t.bairro));
        grava("CEP_TRANSPORTADORA", "CEP_TRANSP_REDESPACHO", db::Value(t.cep));
        grava("CIDADE_TRANSPORTADORA", "CIDADE_TRANSP_REDESPACHO", db::Value(t.cidade));
        grava("NOME_CIDADE_TRANSPORTADORA", "NOME_CIDADE_TRANSP_REDESPACHO", db::Value(t.nome_cidade));
        grava("ESTADO_TRANSPORTADORA", "ESTADO_TRANSP_REDESPACHO", db::Value(t.estado));
        grava("CNPJ_CPF_TRANSPORTADORA", "CNPJ_CPF_TRANSP_REDESPACHO", db::Value(t.cnpj));
        grava("IE_RG_TRANSPORTADORA", "IE_RG_TRANSP_REDESPACHO", db::Value(t.ie));
    }

    // Each provider is declared before the dataset that points to it, so it is created first and
    // destroyed last.
    db::Provider provider_;
    db::ClientDataSet cds_;
    db::Provider nfe_;
    db::ClientDataSet cdsnfe_;
    db::Provider itens_;
    db::ClientDataSet cdsit_nfe_;
    // The invoice in use; its achou tells the rest of the window whether there is one at all.
    Cabecalho cab_;
    Modo modo_ = Modo::Novo;
    // Holds at most one letter's lock, from "Alterar" until the save, the clearing or the closing
    // of the window.
    forms::TravaRegistro trava_;
    std::map<QLineEdit*, QToolButton*> consultas_;
    // The fields and buttons belong to the window, which deletes them as its children; these are
    // plain pointers.
    QLineEdit *numero_nf_, *serie_nf_, *cliente_, *nome_cliente_, *endereco_, *emissao_nf_, *total_, *numero_, *emissao_,
        *status_, *transportadora_, *nome_transportadora_, *redespacho_, *nome_redespacho_, *volume_;
    QCheckBox *caixa_transportadora_, *caixa_volume_;
    QPlainTextEdit* correcao_;
    QPushButton *anterior_, *proximo_, *gravar_, *alterar_, *excluir_;
};

}  // namespace

// Makes the window known by name, so that it can be opened without this file's class being visible
// elsewhere; each opening creates a new one.
void registra_tela_carta_correcao() {
    registerScreen(kTela, QStringLiteral("Emissão da Carta de Correção Eletrônica"),
                   [](QWidget* pai) { return std::make_unique<Tfrmmov_nota_fiscal_venda_carta_correcao>(pai); });
}

}  // namespace zx
