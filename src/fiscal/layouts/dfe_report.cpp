/*
 * Supplies the settings, text formats and output steps that the printed fiscal layouts share. A
 * layout component holds the settings; AjustaReport copies its printer, copies and dialog choices
 * into a value for one print, and AjustaMargens carries its margins to the report. For a PDF,
 * AjustaFiltroPDF settles the file name and creates the folder, and ComProgresso then runs the
 * output, borrowing the job's page callback while it lasts. The Formata functions turn stored
 * values into printed text, and several of them give an empty string for a value that was not
 * informed.
 */
#include "fiscal/layouts/dfe_report.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

#include "fiscal/xml/dfe_excecao.h"
#include "fiscal/xml/dfe_util.h"
#include "platform/report/number_format.h"
#include "platform/report/report.h"
#include "platform/ui/janela_dona.h"

namespace zx::fiscal {

void TCasasDecimais::DefineqCom(int valor) {
    // Out-of-range values are pulled to the nearest limit, not refused: 7 becomes 4 and -1 becomes
    // 0.
    qCom_ = std::clamp(valor, 0, 4);
}

void TCasasDecimais::DefinevUnCom(int valor) {
    vUnCom_ = std::clamp(valor, 0, 10);
}

TZxDFeReport::TZxDFeReport() : casas_(std::make_unique<TCasasDecimais>()) {}

TZxDFeReport::~TZxDFeReport() = default;

void TZxDFeReport::DefineNumCopias(int valor) {
    // A negative count is ignored and the previous one stays. Zero is accepted, and AjustaReport
    // then leaves the print options' own copy count in place.
    if (valor >= 0) {
        numCopias_ = valor;
    }
}

void TZxDFeReport::DefinePathPDF(const QString& valor) {
    pathPDF_ = valor.trimmed();
    if (!pathPDF_.isEmpty() && !pathPDF_.endsWith(u'/')) {
        pathPDF_ += u'/';
    }
}

QString TZxDFeReport::PathPDF() const {
    QString pasta = pathPDF_.trimmed();
    if (pasta.isEmpty()) {
        pasta = PastaPrograma() + QStringLiteral("pdf/");
    }
    // The subfolder hook runs only with this switch on. An override may return a folder without
    // the final separator, so it is added here and callers can append a file name directly.
    if (UsaSeparadorPathPDF) {
        pasta = ObtemSubPastaPDF(pasta);
        if (!pasta.endsWith(u'/')) {
            pasta += u'/';
        }
    }
    return pasta;
}

QString TZxDFeReport::PastaPrograma() {
    QString pasta = QCoreApplication::instance() != nullptr ? QCoreApplication::applicationDirPath()
                                                            : QDir::currentPath();
    return pasta.endsWith(u'/') ? pasta : pasta + u'/';
}

QDateTime TZxDFeReport::Agora() const {
    return Relogio ? Relogio() : QDateTime::currentDateTime();
}

namespace {

// Builds the mask from a count of places: 3 gives ",0.000", while 0 or less gives "0", with no
// decimal part.
QString MascaraDeCasas(int casas) {
    return casas < 1 ? QStringLiteral("0") : QStringLiteral(",0.") + QString(casas, u'0');
}

}  // namespace

QString TZxDFeReport::FormataQuantidade(bool forcar, double valor) const {
    double inteira = 0;
    const double fracao = std::modf(valor, &inteira);
    // Whole quantities print bare unless forced. With the default two places, 2.5 prints as "2,50"
    // and 3 as "3", but 3 with `forcar` on prints as "3,00".
    if (std::fabs(fracao) > 0 || forcar) {
        const TCasasDecimais& c = *casas_;
        return FormataMascara(valor,
                              c.Formato == tdetMascara ? c.MaskqCom : MascaraDeCasas(c.qCom()));
    }
    return QString::number(static_cast<long long>(inteira));
}

QString TZxDFeReport::FormataValorUnitario(double valor) const {
    const TCasasDecimais& c = *casas_;
    return FormataMascara(valor,
                          c.Formato == tdetMascara ? c.MaskvUnCom : MascaraDeCasas(c.vUnCom()));
}

TAjusteImpressao TDFeReportFortes::AjustaReport(const TZxDFeReport& c) {
    TAjusteImpressao a;
    a.MostraProgresso = c.MostraStatus;
    // With the preview on, the preview's own print button asks.
    a.MostraDialogo = c.MostraSetup && !c.MostraPreview;
    a.opcoes.printerName = c.Impressora;
    if (c.NumCopias() > 0) {
        a.opcoes.copies = c.NumCopias();
    }
    return a;
}

namespace {

bool PerguntaImpressora(report::PrintOptions& opcoes) {
    QPrinter impressora;
    if (!opcoes.printerName.isEmpty()) {
        impressora.setPrinterName(opcoes.printerName);
    }
    impressora.setCopyCount(opcoes.copies);
    QPrintDialog dialogo(&impressora, ui::janela_dona());
    if (dialogo.exec() != QDialog::Accepted) {
        return false;
    }
    // The options change only after the dialog is accepted, so a cancel leaves them as they came
    // in. For PDF output the printer name stays as it was, and the non-empty outputFile keeps
    // ImprimeJobDFe from falling back to the preview.
    if (impressora.outputFormat() == QPrinter::PdfFormat) {
        opcoes.outputFile = impressora.outputFileName();
    } else {
        opcoes.printerName = impressora.printerName();
    }
    opcoes.copies = impressora.copyCount();
    return true;
}

}  // namespace

std::function<bool(report::PrintOptions&)> TDFeReportFortes::DialogoImpressao = PerguntaImpressora;

void TDFeReportFortes::ComProgresso(report::Job& job, bool mostra,
                                    const std::function<void()>& saida) {
    // A progress window needs a QApplication; with a plain QCoreApplication, or none, the output
    // runs directly.
    if (!mostra || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        saida();
        return;
    }
    QProgressDialog progresso(ui::janela_dona());
    progresso.setObjectName(QStringLiteral("progresso_impressao"));
    progresso.setWindowTitle(QStringLiteral("Aguarde"));
    progresso.setLabelText(QStringLiteral("Preparando..."));
    progresso.setCancelButton(nullptr);
    progresso.setRange(0, 0);
    progresso.setMinimumDuration(0);
    progresso.show();
    auto anterior = job.onPage;
    job.onPage = [&progresso, anterior](int pagina) {
        progresso.setLabelText(QStringLiteral("Gerando página %1...").arg(pagina));
        // Lets the window repaint between pages while holding back clicks and keys, so the user
        // cannot start something else in the middle of the output.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (anterior) {
            anterior(pagina);
        }
    };
    try {
        saida();
    } catch (...) {
        // The callback refers to `progresso`, which dies with this function, so the earlier one
        // must go back on the failing path as well as the normal one.
        job.onPage = anterior;
        throw;
    }
    job.onPage = anterior;
}

void TDFeReportFortes::AjustaMargens(report::Report& relatorio, const TZxDFeReport& c) {
    // Margins are configured in centimetres and the page takes millimetres: 0.8 becomes 8.
    relatorio.page.marginTopMm = c.MargemSuperior * 10;
    relatorio.page.marginBottomMm = c.MargemInferior * 10;
    relatorio.page.marginLeftMm = c.MargemEsquerda * 10;
    relatorio.page.marginRightMm = c.MargemDireita * 10;
}

QString TDFeReportFortes::AjustaFiltroPDF(const TZxDFeReport&, const QString& arquivo) {
    const QString nome = arquivo.trimmed();
    if (nome.isEmpty()) {
        throw EZxDFeException("Erro ao gerar PDF. Arquivo não informado");
    }
    const QFileInfo info(nome);
    // A bare name such as "nota.pdf" goes to the program's folder. One with a folder part, such as
    // "saida/nota.pdf", is returned as given once that folder exists.
    if (!nome.contains(u'/')) {
        return TZxDFeReport::PastaPrograma() + info.fileName();
    }
    const QString pasta = info.path();
    if (!QDir().mkpath(pasta) || !QFileInfo(pasta).isDir()) {
        throw EZxDFeException(
            ("Erro ao gerar PDF. Diretório: " + pasta + " não pode ser criado").toStdString());
    }
    return nome;
}

bool TDFeReportFortes::CarregaLogo(report::Element& imagem, const QString& logo) {
    imagem.image.reset();
    if (logo.trimmed().isEmpty()) {
        return false;
    }
    // Text that names an existing file is loaded from it; otherwise it is taken as the image
    // itself, one byte per character, hence toLatin1.
    if (QFileInfo(logo).isFile()) {
        return imagem.loadImageFile(logo);
    }
    return imagem.loadImageData(logo.toLatin1());
}

QString FormataMascara(double valor, const QString& mascara) {
    return report::formatNumber(valor, mascara.isEmpty() ? QStringLiteral(",0.00") : mascara);
}

QString FormataBR(double valor, int casas) {
    return FormataMascara(valor, MascaraDeCasas(casas));
}

QString FormataBR(Currency valor, int casas) {
    return FormataBR(valor.ParaDouble(), casas);
}

QString FormataData(TDateTime data) {
    if (data.valor == 0) {
        return {};
    }
    const PartesDataHora p = DecodificaDataHora(data);
    return QStringLiteral("%1/%2/%3")
        .arg(p.dia, 2, 10, QChar(u'0'))
        .arg(p.mes, 2, 10, QChar(u'0'))
        .arg(p.ano, 4, 10, QChar(u'0'));
}

QString FormataHora(TDateTime data) {
    const PartesDataHora p = DecodificaDataHora(data);
    return QStringLiteral("%1:%2:%3")
        .arg(p.hora, 2, 10, QChar(u'0'))
        .arg(p.minuto, 2, 10, QChar(u'0'))
        .arg(p.segundo, 2, 10, QChar(u'0'));
}

QString FormataDataHora(TDateTime data) {
    if (data.valor == 0) {
        return {};
    }
    return FormataData(data) + u' ' + FormataHora(data);
}

QString FormataCNPJCPF(const std::string& documento) {
    const QString d = Qs(SoDigitos(documento));
    if (d.isEmpty()) {
        return {};
    }
    // Only 14 and 11 digits get punctuation, as in "12.345.678/0001-95" and "123.456.789-09";
    // other lengths print as bare digits.
    if (d.size() == 14) {
        return QStringLiteral("%1.%2.%3/%4-%5")
            .arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
    }
    if (d.size() == 11) {
        return QStringLiteral("%1.%2.%3-%4")
            .arg(d.mid(0, 3), d.mid(3, 3), d.mid(6, 3), d.mid(9, 2));
    }
    return d;
}

QString FormataCEP(int cep) {
    if (cep <= 0) {
        return {};
    }
    // An integer cannot hold leading zeros, so they are padded back to eight digits: 1310100
    // becomes "01310-100".
    const QString d = QStringLiteral("%1").arg(cep, 8, 10, QChar(u'0'));
    return d.left(5) + u'-' + d.mid(5);
}

QString FormataFone(const std::string& fone) {
    QString d = Qs(SoDigitos(fone));
    // Toll-free and shared-cost numbers (0800, 0300, 0500, 0900) keep their own grouping.
    if (d.size() == 11 && d.startsWith(u'0') && d.at(1) != u'0' &&
        d.mid(2, 2) == QLatin1String("00")) {
        return QStringLiteral("%1 %2 %3").arg(d.left(4), d.mid(4, 3), d.mid(7));
    }
    // The country code in front of area code and number ("55 41 3333-4444").
    if ((d.size() == 12 || d.size() == 13) && d.startsWith(QLatin1String("55"))) {
        // The length test matters because 55 can also be an area code: the ten digits 5533334444
        // keep it and print as "(55)3333-4444".
        d.remove(0, 2);
    }
    // Comes after the country code is removed, so 5504133334444 loses both prefixes and prints as
    // "(41)3333-4444".
    if (d.startsWith(u'0')) {
        d.remove(0, 1);
    }
    switch (d.size()) {
        case 8:
            return d.left(4) + u'-' + d.mid(4);
        case 9:
            return d.left(5) + u'-' + d.mid(5);
        case 10:
            return QStringLiteral("(%1)%2-%3").arg(d.left(2), d.mid(2, 4), d.mid(6));
        case 11:
            return QStringLiteral("(%1)%2-%3").arg(d.left(2), d.mid(2, 5), d.mid(7));
        default:
            return d;
    }
}

QString FormataChave(const std::string& chave) {
    return Qs(FormataChaveAcesso(chave));
}

QString FormataNumeroNF(int numero) {
    return Qs(FormataNumeroDocumento(std::to_string(numero)));
}

QString Qs(const std::string& texto) {
    return QString::fromStdString(texto);
}

QString QuebrasBR(const std::string& texto) {
    QString t = Qs(texto);
    t.replace(QRegularExpression(QStringLiteral("&lt;BR&gt;|<BR>"),
                                 QRegularExpression::CaseInsensitiveOption),
              QStringLiteral("\n"));
    return t;
}

}  // namespace zx::fiscal
