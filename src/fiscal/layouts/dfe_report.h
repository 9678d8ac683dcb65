#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <string>

#include "fiscal/xml/conversao.h"
#include "fiscal/xml/datahora.h"
#include "fiscal/xml/moeda.h"
#include "platform/report/printer_output.h"

namespace zx::report {
struct Element;
struct Job;
struct PdfInfo;
class Report;
}  // namespace zx::report

namespace zx::fiscal {

// Decimal places of quantities and unit values on every printed layout.
class TCasasDecimais {
public:
    TDetFormato Formato = tdetInteger;
    QString MaskqCom = QStringLiteral(",0.00");
    QString MaskvUnCom = QStringLiteral(",0.00");

    int qCom() const { return qCom_; }
    int vUnCom() const { return vUnCom_; }
    void DefineqCom(int valor);
    void DefinevUnCom(int valor);

private:
    int qCom_ = 2;
    int vUnCom_ = 2;
};

// Settings shared by the layout components of every fiscal document (DANFE, DACTE, DAMDFE).
class TZxDFeReport {
public:
    TZxDFeReport();
    virtual ~TZxDFeReport();
    TZxDFeReport(const TZxDFeReport&) = delete;
    TZxDFeReport& operator=(const TZxDFeReport&) = delete;

    QString Impressora;
    QString NomeDocumento;
    bool MostraPreview = true;
    bool MostraSetup = false;
    bool MostraStatus = true;
    bool UsaSeparadorPathPDF = false;
    QString Logo;
    QString Sistema = QStringLiteral("Zentorix - www.zentorix.com.br");
    QString Usuario;
    QString Fax;
    QString Site;
    QString Email;
    double MargemInferior = 0.8;
    double MargemSuperior = 0.8;
    double MargemEsquerda = 0.6;
    double MargemDireita = 0.51;
    bool ExpandeLogoMarca = false;

    int NumCopias() const { return numCopias_; }
    void DefineNumCopias(int valor);

    // Stored trimmed and ending in the folder separator; read back with the program's "pdf"
    // folder when empty.
    void DefinePathPDF(const QString& valor);
    QString PathPDF() const;
    const QString& ArquivoPDF() const { return arquivoPDF_; }

    TCasasDecimais& CasasDecimais() { return *casas_; }
    const TCasasDecimais& CasasDecimais() const { return *casas_; }

    virtual QString ObtemSubPastaPDF(const QString& pasta) const { return pasta; }
    virtual QString FormataQuantidade(bool forcar, double valor) const;
    virtual QString FormataValorUnitario(double valor) const;

    // The folder that files without a folder part go to (the program's folder by default).
    static QString PastaPrograma();

    // Clock of the printouts' "printed at" lines; tests fix it.
    std::function<QDateTime()> Relogio;
    QDateTime Agora() const;

protected:
    QString arquivoPDF_;

private:
    int numCopias_ = 1;
    QString pathPDF_;
    std::unique_ptr<TCasasDecimais> casas_;
};

// What a print takes from its layout component: the printer's settings (always one-sided),
// whether the print dialog comes first, and whether progress shows.
struct TAjusteImpressao {
    report::PrintOptions opcoes;
    bool MostraDialogo = false;
    bool MostraProgresso = true;
};

// What every report form applies from its layout component before printing or writing a PDF.
struct TDFeReportFortes {
    static TAjusteImpressao AjustaReport(const TZxDFeReport& componente);
    // The print dialog over the chosen printer and copies; false when the user cancels.
    // Tests replace it so that nothing modal opens.
    static std::function<bool(report::PrintOptions&)> DialogoImpressao;
    // Runs the output with a progress window following the job's pages when `mostra` is on
    // (and there are windows at all).
    static void ComProgresso(report::Job& job, bool mostra, const std::function<void()>& saida);

    static void AjustaMargens(report::Report& relatorio, const TZxDFeReport& componente);
    // Returns the file name to write (folder created); raises EZxDFeException with the user's
    // message when the name is empty or its folder cannot be created.
    static QString AjustaFiltroPDF(const TZxDFeReport& componente, const QString& arquivo);
    // A file name or the image bytes themselves; false leaves the image empty.
    static bool CarregaLogo(report::Element& imagem, const QString& logo);
};

// Brazilian formats of the printed layouts, whatever the machine's locale.
QString FormataBR(double valor, int casas = 2);
QString FormataBR(Currency valor, int casas = 2);
QString FormataMascara(double valor, const QString& mascara);
QString FormataData(TDateTime data);      // DD/MM/YYYY, empty when not informed
QString FormataDataHora(TDateTime data);  // DD/MM/YYYY hh:nn:ss, empty when not informed
QString FormataHora(TDateTime data);      // hh:nn:ss
QString FormataCNPJCPF(const std::string& documento);
QString FormataCEP(int cep);
QString FormataFone(const std::string& fone);
QString FormataChave(const std::string& chave);
// Nine digits grouped by three ("000.001.234").
QString FormataNumeroNF(int numero);
QString Qs(const std::string& texto);
// An observation with each "<BR>" (escaped or not, any case) as a line break.
QString QuebrasBR(const std::string& texto);

}  // namespace zx::fiscal
