/*
 * Draws a boleto on one A4 page and sends it to a preview window, a printer or a PDF. The TBoleto
 * constructor lays out one band with three sections of boxes whose names end in the section
 * number. PreencheBoleto finds the boxes by those names and writes the title's values, but asks
 * the bank's class for texts and barcode before it touches a box. The three TgbTitulo operations
 * share b7_prepara, which fills a fresh page and ties it to a print job. Logo paths and web
 * addresses come from one process-wide configuration, read at each fill.
 */
#include "finance/boletos/gbBoleto7.h"

#include "common/arquivo_ini.h"
#include "common/relogio.h"
#include "finance/boletos/gbCobranca.h"
#include "platform/report/pdf_output.h"
#include "platform/report/preview_window.h"
#include "platform/report/printer_output.h"

#include <QDate>
#include <QDir>
#include <QImage>
#include <QLocale>

#include <memory>

namespace zx {

using report::Align;
using report::Element;
using report::Font;

namespace {

// The three sections stand this far down the band.
constexpr double kB7Secoes[3] = {0, 323, 694};
constexpr double kB7Largura = 718;
constexpr double kB7Altura = 1122;
// Where the band starts on the page.
constexpr double kB7Esquerda = 38;
// The bars' frame in the compensation slip.
const QRectF kB7QuadroBarras(1, 1053, 504, 50);
// A narrow bar of 1/100 inch (0.254 mm) keeps the 44-digit code at the 103 mm the banks read.
constexpr double kB7Modulo = report::kDesignDpi / 100.0;
// PreencheBoleto removes the elements whose names start with this before it draws new bars, so no
// other box may take a name with this beginning.
const QString kB7PrefixoBarra = QStringLiteral("Barra");

Font b7_fonte(double pontos, bool negrito = false) {
    Font f;
    f.pointSize = pontos;
    f.bold = negrito;
    return f;
}

// Adds one section's boxes at its height; element names carry the section number.
class b7_Secao {
public:
    // numero runs from 1 to 3 and indexes the heights unchecked. Boxes go at dy_ plus a height
    // measured from the section's top: in section 2 a box at 52 lands at 323 + 52 = 375.
    b7_Secao(report::Band& banda, int numero)
        : banda_(banda), dy_(kB7Secoes[numero - 1]), n_(QString::number(numero)) {}

    void rotulo(double x, double y, double largura, const QString& texto) {
        banda_.add(Element::label({}, QRectF(x, dy_ + y + 1, largura, 9), texto, b7_fonte(6)));
    }
    // A filled box is found again by name plus section: Vencimento in section 2 is Vencimento2. A
    // name changed here has to change in PreencheBoleto too.
    Element& valor(const QString& nome, double x, double y, double largura,
                   Font fonte = b7_fonte(8), Align alinhamento = Align::Left, double altura = 12) {
        return banda_.add(
            Element::label(nome + n_, QRectF(x, dy_ + y, largura, altura), {}, fonte, alinhamento));
    }
    // A rule gets a name only when PreencheBoleto has to hide it; the others stay nameless.
    Element& horizontal(double x, double y, double largura, const QString& nome = {}) {
        return banda_.add(Element::line(nome.isEmpty() ? QString() : nome + n_, QPointF(x, dy_ + y),
                                        QPointF(x + largura, dy_ + y)));
    }
    Element& vertical(double x, double de, double ate, const QString& nome = {}) {
        return banda_.add(Element::line(nome.isEmpty() ? QString() : nome + n_,
                                        QPointF(x, dy_ + de), QPointF(x, dy_ + ate)));
    }
    // Starts hidden, since there is no picture until PreencheBoleto loads one.
    Element& imagem(const QString& nome, const QRectF& area) {
        Element& e = banda_.add(Element::imageOf(nome + n_, area.translated(0, dy_)));
        e.visible = false;
        return e;
    }

    // Lays the same grid of captions and boxes in a section. An empty titulo means the heading
    // will receive the typed line, set in 11 points; a heading known here is set in 9. The
    // instructions box starts at 149, so a height of 109 ends at 258, on the rule above the payer,
    // and 106 ends three units short of it.
    void grade(const QString& titulo, double altura_instrucoes) {
        imagem(QStringLiteral("LogoCaixa"), QRectF(0, 6, 137, 36));
        imagem(QStringLiteral("LogoCooperativa"), QRectF(0, 9, 136, 30));
        valor(QStringLiteral("NomeBanco"), 0, 24, 138, b7_fonte(8, true), Align::Center, 14);
        valor(QStringLiteral("CodigoBanco"), 137, 16, 84, b7_fonte(15, true), Align::Center, 24)
            .text = QStringLiteral("000-0");
        vertical(137, 14, 42, QStringLiteral("RegraBancoEsquerda"));
        vertical(220, 14, 42, QStringLiteral("RegraBancoDireita"));
        valor(QStringLiteral("Titulo"), 224, 21, 481, b7_fonte(titulo.isEmpty() ? 11 : 9, true),
              Align::Right, 18)
            .text = titulo;

        rotulo(0, 43, 510, QStringLiteral("Local de Pagamento"));
        valor(QStringLiteral("LocalPagamento"), 8, 55, 502, b7_fonte(7), Align::Left, 11);
        rotulo(513, 43, 193, QStringLiteral("Vencimento"));
        valor(QStringLiteral("Vencimento"), 521, 52, 185, b7_fonte(10, true), Align::Right, 14);

        rotulo(0, 67, 510, QStringLiteral("Beneficiario"));
        valor(QStringLiteral("Cedente"), 8, 77, 502);
        rotulo(513, 67, 193, QStringLiteral("Agência/Código Beneficiario"));
        valor(QStringLiteral("AgenciaCodigo"), 521, 77, 185, b7_fonte(8), Align::Right);

        rotulo(0, 91, 124, QStringLiteral("Data do Documento"));
        valor(QStringLiteral("DataDocumento"), 8, 101, 116, b7_fonte(8), Align::Center);
        rotulo(127, 91, 101, QStringLiteral("Número do Documento"));
        valor(QStringLiteral("NumeroDocumento"), 127, 101, 101, b7_fonte(8), Align::Center);
        rotulo(231, 91, 77, QStringLiteral("Espécie Doc."));
        valor(QStringLiteral("EspecieDocumento"), 231, 101, 77, b7_fonte(8), Align::Center);
        rotulo(311, 91, 69, QStringLiteral("Aceite"));
        valor(QStringLiteral("Aceite"), 311, 101, 69, b7_fonte(8), Align::Center);
        rotulo(383, 91, 127, QStringLiteral("Data do Processamento"));
        valor(QStringLiteral("DataProcessamento"), 383, 101, 127, b7_fonte(8), Align::Center);
        rotulo(513, 91, 193, QStringLiteral("Nosso Número"));
        valor(QStringLiteral("NossoNumero"), 521, 101, 185, b7_fonte(8), Align::Right);

        rotulo(0, 115, 124, QStringLiteral("Uso do Banco"));
        rotulo(127, 115, 52, QStringLiteral("Carteira"));
        valor(QStringLiteral("Carteira"), 127, 125, 52, b7_fonte(8), Align::Center);
        rotulo(182, 115, 46, QStringLiteral("Espécie"));
        // Written once here and not touched by PreencheBoleto; EspecieDocumento, above, is the one
        // filled per title.
        valor(QStringLiteral("Especie"), 182, 125, 46, b7_fonte(8), Align::Center).text =
            QStringLiteral("R$");
        rotulo(231, 115, 149, QStringLiteral("Quantidade"));
        rotulo(383, 115, 127, QStringLiteral("Valor"));
        rotulo(513, 115, 193, QStringLiteral("(=) Valor do Documento"));
        valor(QStringLiteral("ValorDocumento"), 521, 125, 185, b7_fonte(9, true), Align::Right);

        rotulo(0, 139, 510,
               QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva "
                              "responsabilidade do beneficiário.)"));
        banda_.add(Element::memo(QStringLiteral("Instrucoes") + n_,
                                 QRectF(8, dy_ + 149, 502, altura_instrucoes), {}, b7_fonte(7),
                                 false));
        rotulo(513, 139, 193, QStringLiteral("(-) Desconto/Abatimento"));
        rotulo(513, 163, 193, QStringLiteral("(-) Outras Deduções"));
        rotulo(513, 187, 193, QStringLiteral("(+) Mora/Multa"));
        rotulo(513, 211, 193, QStringLiteral("(+) Outros Acréscimos"));
        valor(QStringLiteral("OutrosAcrescimos"), 521, 221, 185, b7_fonte(8), Align::Right);
        rotulo(513, 235, 193, QStringLiteral("(=) Valor Cobrado"));
        // Its row, 245 to 257, falls at the foot of the instructions box; it is shown only for
        // bank 085 with a configured site.
        valor(QStringLiteral("Aviso"), 8, 245, 502, b7_fonte(7)).visible = false;

        rotulo(0, 259, 510, QStringLiteral("Pagador"));
        valor(QStringLiteral("SacadoNome"), 8, 269, 502);
        valor(QStringLiteral("SacadoEndereco"), 8, 282, 502);
        valor(QStringLiteral("SacadoCEP"), 8, 295, 502);
        rotulo(513, 259, 193, QStringLiteral("CPF/CNPJ do Pagador"));
        valor(QStringLiteral("SacadoInscricao"), 521, 269, 185, b7_fonte(8), Align::Right);
        rotulo(513, 285, 193, QStringLiteral("Código de Baixa"));
        valor(QStringLiteral("CodigoBaixa"), 521, 295, 185, b7_fonte(8), Align::Right);

        for (double y : {42, 66, 90, 114, 138, 258}) {
            horizontal(0, y, kB7Largura);
        }
        for (double y : {162, 186, 210, 234, 284}) {
            horizontal(512, y, kB7Largura - 512);
        }
        vertical(512, 43, 258);
        // These three cut both rows between 91 and 138. The rule at 309 stops after the first row
        // because Quantidade spans 231 to 380 in the second, and the one at 180 exists only in the
        // second, between Carteira and Espécie.
        for (double x : {125, 229, 381}) {
            vertical(x, 91, 138);
        }
        vertical(309, 91, 114);
        vertical(180, 115, 138);
    }

private:
    report::Band& banda_;
    double dy_;
    QString n_;
};

// Dashed cutting line. The two calls use 320 and 691, three units above the sections at 323 and
// 694.
void b7_corte(report::Band& banda, double y) {
    Element& e = banda.add(Element::line({}, QPointF(0, y), QPointF(kB7Largura, y)));
    e.dashed = true;
}

// Only the receipt and the slip have this foot. y is a height in the band, not in the section, so
// it has to be moved by hand if kB7Secoes changes.
void b7_rodape(report::Band& banda, double y, const QString& autenticacao) {
    banda.add(Element::label({}, QRectF(0, y, 300, 9), QStringLiteral("Sacador / Avalista"),
                             b7_fonte(6)));
    banda.add(Element::line({}, QPointF(0, y + 24), QPointF(kB7Largura, y + 24)));
    banda.add(Element::label({}, QRectF(516, y + 26, 202, 9), autenticacao, b7_fonte(6)));
}

// An unset date is 0, which data_de turns into an invalid QDate, and that prints as an empty
// string.
QString b7_data(TDataHora data) {
    return data_de(data).toString(QStringLiteral("dd/MM/yyyy"));
}

QString b7_reais(TMoeda valor) {
    return QStringLiteral("R$ ") + valor_boleto(valor);
}

// Builds the instruction lines in a fixed order: protest, abatement, discount, interest, fine,
// then the title's own. b is the three-character bank code, which picks the wording. An amount of
// zero leaves its line out, except for bank 001, which has a general interest line for that case.
QStringList b7_instrucoes(const TgbTitulo& t, const QString& b) {
    QStringList linhas;
    if (t.DataProtesto != 0 && t.DataProtesto > t.DataVencimento) {
        const int d = DiasEntreDatas(t.DataProtesto, t.DataVencimento);
        const QString n = QString::number(d);
        const bool proprio = b == QLatin1String("001") || b == QLatin1String("P01");
        // From six days on the text counts calendar days, below that working days, and bank 085
        // names no kind of day in the short case. For bank 001 a protest five days after the due
        // date prints "Protestar no 5º dia útil após o vencimento.", and one ten days after prints
        // "Protestar no 10º dia corrido após o vencimento."
        if (d >= 6) {
            linhas << ((proprio || b == QLatin1String("085"))
                           ? QStringLiteral("Protestar no ")
                           : QStringLiteral("Sujeito a protesto no ")) +
                          n + QStringLiteral("º dia corrido após o vencimento.");
        } else if (proprio) {
            linhas << QStringLiteral("Protestar no ") + n +
                          QStringLiteral("º dia útil após o vencimento.");
        } else if (b == QLatin1String("085")) {
            linhas << QStringLiteral("Protestar no ") + n +
                          QStringLiteral("º dia após o vencimento.");
        } else {
            linhas << QStringLiteral("Sujeito a protesto no ") + n +
                          QStringLiteral("º dia útil após o vencimento.");
        }
    }
    if (t.ValorAbatimento != 0) {
        // Without a limit of its own the abatement holds until the due date.
        linhas << QStringLiteral("Conceder abatimento de ") + b7_reais(t.ValorAbatimento) +
                      QStringLiteral(" para pagamento até ") +
                      b7_data(t.DataAbatimento != 0 ? t.DataAbatimento : t.DataVencimento);
    }
    if (t.ValorDesconto != 0) {
        QString linha = QStringLiteral("Conceder desconto de ") + b7_reais(t.ValorDesconto) +
                        QStringLiteral(" por dia de antecipação");
        if (t.DataDesconto != 0) {
            linha += QStringLiteral(" para pagamento até ") + b7_data(t.DataDesconto);
        }
        linhas << linha;
    }
    if (t.ValorMoraJuros != 0) {
        const QString juros = b7_reais(t.ValorMoraJuros);
        if (t.DataMoraJuros == 0) {
            linhas << QStringLiteral("Cobrar juros de ") + juros +
                          QStringLiteral(" por dia de atraso.");
        } else if (b == QLatin1String("085")) {
            linhas << QStringLiteral("Após o vencimento, cobrar juros de ") + juros +
                          QStringLiteral(" por dia de atraso");
        } else {
            linhas << QStringLiteral("Cobrar juros de ") + juros +
                          QStringLiteral(" por dia de atraso para pagamento a partir de ") +
                          b7_data(t.DataMoraJuros);
        }
    } else if (b == QLatin1String("001")) {
        linhas << QStringLiteral("Após o vencimento cobrar juros.");
    }
    if (t.ValorMulta != 0) {
        if (b == QLatin1String("085")) {
            linhas << QStringLiteral("Após o vencimento, cobrar multa de ") +
                          b7_reais(t.ValorMulta) + QStringLiteral(".");
        } else {
            linhas << QStringLiteral("Cobrar multa de R$ ") + valor_boleto(t.ValorMulta) +
                          QStringLiteral(" após o vencimento.");
        }
    }
    linhas << t.Instrucoes;
    return linhas;
}

// Prints 12345678901 of a natural person as "CPF: 123.456.789-01" and 12345678000199 of a company
// as "CNPJ: 12.345.678/0001-99". Other kinds print the number as stored, without a prefix.
QString b7_inscricao(const TgbPessoa& p) {
    switch (p.TipoInscricao) {
        case tiPessoaFisica:
            return QStringLiteral("CPF: ") +
                   FormatarComMascara(QStringLiteral("!000\\.000\\.000\\-00;0; "), p.NumeroCPFCGC);
        case tiPessoaJuridica:
            return QStringLiteral("CNPJ: ") +
                   FormatarComMascara(QStringLiteral("!00\\.000\\.000\\/0000\\-00;0; "),
                                      p.NumeroCPFCGC);
        case tiOutro:
            break;
    }
    return p.NumeroCPFCGC;
}

// An empty path or a file that does not load drops any picture left from an earlier fill; the
// caller makes the element visible only when image is set.
void b7_imagem(Element& e, const QString& arquivo) {
    if (arquivo.isEmpty() || !e.loadImageFile(arquivo)) {
        e.image.reset();
    }
}

// Bars and spaces alternate from a bar; "0" is one module wide, "1" three.
void b7_barras(report::Band& banda, const QString& padrao) {
    // Total width in modules: a 44-digit code has 405, that is 4 for the start, 18 for each of its
    // 22 pairs and 5 for the stop.
    double largura = 0;
    for (QChar c : padrao) {
        largura += c == u'1' ? 3 : 1;
    }
    // Shrinks the module when the code would overrun the frame; for 405 modules the limit is 504 /
    // 405, about 1.24 units.
    const double modulo = std::min(kB7Modulo, kB7QuadroBarras.width() / largura);
    double x = kB7QuadroBarras.left();
    for (int i = 0; i < padrao.size(); ++i) {
        const double w = (padrao.at(i) == u'1' ? 3 : 1) * modulo;
        // Even positions are bars and become black boxes; odd ones are spaces and only advance x.
        if (i % 2 == 0) {
            Element& e = banda.add(
                Element::box(kB7PrefixoBarra + QString::number(i / 2),
                             QRectF(x, kB7QuadroBarras.top(), w, kB7QuadroBarras.height()), 0));
            e.fillColor = 0xFF000000;
        }
        x += w;
    }
}

// Keeps the page, the job and the PDF data alive together, because job points into boleto. It
// lives on the heap, so that pointer keeps its address when ownership is handed over.
struct b7_Saida {
    TBoleto boleto;
    report::Job job;
    report::PdfInfo info;
};

// PreencheBoleto comes first: it can raise, which ends the operation before a window, printer or
// file is opened, and it sets the report title that info copies below.
std::unique_ptr<b7_Saida> b7_prepara(TgbTitulo& titulo) {
    auto s = std::make_unique<b7_Saida>();
    PreencheBoleto(titulo, s->boleto);
    s->job.reports.push_back(&s->boleto.Impressao);
    s->job.clock = [] { return relogio(); };
    s->info.title = s->boleto.Impressao.title;
    s->info.creator = QStringLiteral("Zentorix");
    return s;
}

}  // namespace

// One object for the whole process, created on first use and returned by reference without a lock.
ConfiguracaoBoleto& configuracao_boleto() {
    static ConfiguracaoBoleto configuracao;
    return configuracao;
}

void le_configuracao_boleto(const QString& arquivo_ini, const QString& pasta_programa) {
    const ArquivoIni ini(arquivo_ini);
    const QString secao = QStringLiteral("Boleto");
    const auto imagem = [&](const char* chave) {
        const QString valor = ini.le(secao, QLatin1String(chave)).trimmed();
        // An empty setting stays empty, meaning no picture; joined to the folder it would turn
        // into the folder's own path. A path already absolute is kept.
        return valor.isEmpty() ? valor : QDir(pasta_programa).absoluteFilePath(valor);
    };
    ConfiguracaoBoleto& cfg = configuracao_boleto();
    cfg.logo_caixa = imagem("LogoCaixa");
    cfg.logo_cooperativa = imagem("LogoCooperativa");
    cfg.site_cooperativa = ini.le(secao, QStringLiteral("SiteCooperativa")).trimmed();
    cfg.site_cred_crea = ini.le(secao, QStringLiteral("SiteCredCrea")).trimmed();
}

// Works on whole cents. For 1.234,56 the count is 123456: 1234 gets a point before its last three
// digits and 56 is padded to two. The sign is set apart first, because the remainder of a negative
// number is negative too and the whole part of -0,50 would show no sign.
QString valor_boleto(TMoeda valor) {
    const std::int64_t c = centavos(valor);
    const std::int64_t abs = c < 0 ? -c : c;
    QString inteiros = QString::number(abs / 100);
    for (int i = static_cast<int>(inteiros.size()) - 3; i > 0; i -= 3) {
        inteiros.insert(i, u'.');
    }
    return (c < 0 ? QStringLiteral("-") : QString()) + inteiros + u',' +
           QStringLiteral("%1").arg(abs % 100, 2, 10, QChar(u'0'));
}

TBoleto::TBoleto() {
    Impressao.page = report::PageSetup::a4();
    Impressao.page.marginLeftMm = report::pxToMm(kB7Esquerda);
    Impressao.page.marginRightMm = 0;
    Impressao.page.marginTopMm = 0;
    Impressao.page.marginBottomMm = 0;
    // banda_ points into Impressao, which is why the class cannot be copied: the copy's pointer
    // would lead to the first object's band.
    banda_ = &Impressao.addBand(report::BandKind::Detail, QStringLiteral("Boleto"), kB7Altura);

    b7_Secao(*banda_, 1).grade(QStringLiteral("Controle da Empresa"), 109);
    b7_Secao(*banda_, 2).grade(QStringLiteral("Recibo do Sacado"), 106);
    // The slip has no heading of its own: Titulo3 receives the typed line.
    b7_Secao(*banda_, 3).grade({}, 106);
    b7_corte(*banda_, 320);
    b7_corte(*banda_, 691);

    b7_rodape(*banda_, 633, QStringLiteral("Autenticação mecânica"));
    const Font pequena = b7_fonte(6);
    banda_->add(Element::label({}, QRectF(0, 660, 500, 8),
                               QStringLiteral("Recebimento através do cheque núm.") +
                                   QString(29, u' ') + QStringLiteral("do banco"),
                               pequena));
    banda_->add(Element::label(
        {}, QRectF(0, 668, 500, 8),
        QStringLiteral("Esta quitação só terá validade após o pagamento do cheque pelo"), pequena));
    banda_->add(
        Element::label({}, QRectF(0, 676, 500, 8), QStringLiteral("banco sacado."), pequena));
    b7_rodape(*banda_, 1005, QStringLiteral("Autenticação mecânica - Ficha de Compensação"));
    Element& erro = banda_->add(Element::label(QStringLiteral("CodigoBarrasErro"), kB7QuadroBarras,
                                               QStringLiteral("Erro"), b7_fonte(10)));
    erro.visible = false;
}

// Works in two stages: it settles what the bank can refuse (own number, texts, barcode, name),
// then writes the boxes. It changes the title, whose Convenio is padded, and replaces the values,
// pictures and bars that boleto had, so the same page can be filled again.
void PreencheBoleto(TgbTitulo& titulo, TBoleto& boleto) {
    TgbBanco& banco = titulo.Cedente.ContaBancaria.Banco;
    const QString b = Formatar(banco.Codigo(), 3, false, QLatin1Char('0'));
    // Banco do Brasil's agreements of up to four digits have a layout of their own (agreement
    // and a 7-digit sequence): padded to six they would give another agreement's bars.
    const bool convenio_4 = b == QLatin1String("001") && !titulo.Convenio.isEmpty() && titulo.Convenio.size() <= 4;
    // With these minimums 123 becomes 00123 for bank 399 and 000123 for bank 104; bank 001 keeps
    // 1234 as it is but pads 12345 to 012345. An empty agreement becomes all zeros.
    const int minimo = b == QLatin1String("399") ? 5 : convenio_4 ? 4 : 6;
    if (titulo.Convenio.size() < minimo) {
        titulo.Convenio = QString(minimo - titulo.Convenio.size(), u'0') + titulo.Convenio;
    }

    QString agencia_codigo =
        titulo.Cedente.ContaBancaria.CodigoAgencia + u'/' + titulo.Cedente.CodigoCedente;
    QString nosso_numero;
    // The lengths are tested after the padding, so a five-digit agreement counts here as six. A
    // carteira starting with 11 joins the check digit without a hyphen; seven-digit agreements,
    // six-digit ones under carteira 18 and bank 085 print no digit; the rest print number, hyphen,
    // digit. Calculating the digit raises ErroBoleto when the bank does not offer it.
    if (titulo.Carteira.left(2) == QLatin1String("11")) {
        nosso_numero = titulo.NossoNumero + titulo.CalculaDigitoNossoNumero();
    } else if (titulo.Convenio.size() == 7 ||
               (titulo.Convenio.size() == 6 && titulo.Carteira.startsWith(QLatin1String("18"))) ||
               b == QLatin1String("085")) {
        nosso_numero = titulo.NossoNumero;
    } else {
        nosso_numero = titulo.NossoNumero + u'-' + titulo.CalculaDigitoNossoNumero();
    }
    QString carteira = titulo.Carteira;
    QString especie;
    // The values so far are defaults that the bank's class may rewrite. A bank that does not offer
    // FormatarBoleto prints them as they are, with the kind of document blank.
    if (auto classe = cria_classe_banco(QStringLiteral("TgbBanco") + b);
        classe && classe->Oferece(QStringLiteral("FormatarBoleto"))) {
        classe->FormatarBoleto(titulo, agencia_codigo, nosso_numero, carteira, especie);
    }

    // The barcode is asked before anything is drawn, so a refused title leaves no page.
    const std::unique_ptr<TgbCobCodBar> codigo = titulo.CodigoBarras();
    const QString padrao = codigo->PadraoBarras();
    const QString linha_digitavel = codigo->LinhaDigitavel();

    const ConfiguracaoBoleto& cfg = configuracao_boleto();
    const bool caixa = b == QLatin1String("104");
    const bool cooperativa = b == QLatin1String("085");
    const QString site =
        titulo.TipoLayout == QLatin1String("CRED CREA") ? cfg.site_cred_crea : cfg.site_cooperativa;
    const QString aviso = QStringLiteral("Após o vencimento acessar o site: ") + site +
                          QStringLiteral(" para atualizar seu boleto.");

    QString nome_banco = banco.Nome();
    // Set before the layout names below replace nome_banco, so the job title keeps the name given
    // by the bank's class.
    boleto.Impressao.title = QStringLiteral("Cobrança - ") + nome_banco +
                             QStringLiteral(" - Sacado: ") + titulo.Sacado.Nome;
    QString codigo_banco = banco.Codigo() + u'-' + banco.Digito();
    if (titulo.TipoLayout == QLatin1String("CECRED")) {
        nome_banco = QStringLiteral("CECRED");
        codigo_banco = QStringLiteral("085-1");
    } else if (titulo.TipoLayout == QLatin1String("CRED CREA")) {
        nome_banco = QStringLiteral("CRED CREA");
        codigo_banco = QStringLiteral("085-0");
    }

    const TgbEndereco& end = titulo.Sacado.Endereco;
    const QStringList instrucoes = b7_instrucoes(titulo, b);
    const QString hoje = relogio().date().toString(QStringLiteral("dd/MM/yyyy"));
    for (int s = 1; s <= 3; ++s) {
        const QString n = QString::number(s);
        const auto campo = [&](const char* nome) -> Element& {
            return boleto.Elemento(QLatin1String(nome) + n);
        };
        Element& logo_caixa = campo("LogoCaixa");
        // Another bank passes an empty path, which clears a logo left by an earlier fill.
        b7_imagem(logo_caixa, caixa ? cfg.logo_caixa : QString());
        logo_caixa.visible = logo_caixa.image != nullptr;
        Element& logo_coop = campo("LogoCooperativa");
        b7_imagem(logo_coop, cooperativa ? cfg.logo_cooperativa : QString());
        logo_coop.visible = logo_coop.image != nullptr;
        // Without its picture the header keeps the bank's name, not an empty box.
        campo("NomeBanco").visible = !logo_caixa.visible && !cooperativa;
        campo("RegraBancoEsquerda").visible = !cooperativa;
        campo("RegraBancoDireita").visible = !cooperativa;
        campo("Aviso").visible = cooperativa && !site.isEmpty();
        campo("Aviso").text = aviso;

        campo("NomeBanco").text = nome_banco;
        campo("CodigoBanco").text = codigo_banco;
        campo("LocalPagamento").text = titulo.LocalPagamento.toUpper();
        campo("Vencimento").text = b7_data(titulo.DataVencimento);
        campo("Cedente").text = titulo.Cedente.Nome.toUpper();
        campo("AgenciaCodigo").text = agencia_codigo;
        campo("DataDocumento").text = b7_data(titulo.DataDocumento);
        campo("NumeroDocumento").text = titulo.NumeroDocumento;
        campo("EspecieDocumento").text = especie;
        campo("Aceite").text =
            titulo.AceiteDocumento == adSim ? QStringLiteral("S") : QStringLiteral("N");
        campo("DataProcessamento").text = hoje;
        campo("NossoNumero").text = nosso_numero;
        campo("Carteira").text = carteira;
        campo("ValorDocumento").text = valor_boleto(titulo.ValorDocumento);
        campo("OutrosAcrescimos").text =
            titulo.ValorOutrasDespesas > 0 ? valor_boleto(titulo.ValorOutrasDespesas) : QString();
        campo("Instrucoes").text = instrucoes.join(u'\n');
        campo("SacadoNome").text = titulo.Sacado.Nome.toUpper();
        campo("SacadoEndereco").text =
            (end.Rua + QStringLiteral(", ") + end.Numero + QStringLiteral("   ") + end.Complemento)
                .toUpper();
        campo("SacadoCEP").text =
            (FormatarComMascara(QStringLiteral("00000-000;0; "), end.CEP) + QStringLiteral("    ") +
             end.Bairro + QStringLiteral("    ") + end.Cidade + QStringLiteral("    ") + end.Estado)
                .toUpper();
        campo("SacadoInscricao").text = b7_inscricao(titulo.Sacado);
        campo("CodigoBaixa").text = nosso_numero;
    }
    boleto.Elemento(QStringLiteral("Titulo3")).text = linha_digitavel;

    auto& elementos = boleto.Banda().elements;
    // The old bars are removed and not reused; without this a second fill would draw its bars over
    // the first ones.
    std::erase_if(elementos, [](const Element& e) { return e.name.startsWith(kB7PrefixoBarra); });
    const bool erro = padrao == QLatin1String("Erro");
    boleto.Elemento(QStringLiteral("CodigoBarrasErro")).visible = erro;
    if (!erro) {
        b7_barras(boleto.Banda(), padrao);
    }
}

void TgbTitulo::VisualizaBoleto(QWidget* pai) {
    // s owns what the window shows and has to outlive it; exec returns only when the window is
    // closed.
    const auto s = b7_prepara(*this);
    report::PreviewWindow janela(s->job, s->info, pai);
    janela.setWindowTitle(s->info.title);
    janela.exec();
}

void TgbTitulo::ImprimeBoleto(const QString& impressora) {
    const auto s = b7_prepara(*this);
    report::PrintOptions opcoes;
    opcoes.printerName = impressora;
    opcoes.documentName = s->info.title;
    report::printJob(s->job, opcoes);
}

void TgbTitulo::SalvaBoletoPDF(const QString& pasta, const QString& arquivo) {
    const auto s = b7_prepara(*this);
    // An absolute arquivo wins over pasta, as QDir::filePath returns it unchanged.
    report::writePdf(s->job, QDir(pasta).filePath(arquivo), s->info);
}

}  // namespace zx
