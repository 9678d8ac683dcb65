#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "fiscal/xml/conversao.h"
#include "platform/report/report.h"

namespace zx::report {
struct Job;
}

namespace zx::fiscal {

class TNFe;
class TZxNFeDANFeRL;

// The base of every DANFE report form: one NF-e, its component, the report built for it,
// the batch print and the PDF of a form class.
class TfrlDANFeRL {
public:
    TfrlDANFeRL();
    virtual ~TfrlDANFeRL();
    TfrlDANFeRL(const TfrlDANFeRL&) = delete;
    TfrlDANFeRL& operator=(const TfrlDANFeRL&) = delete;

    using Fabrica = std::unique_ptr<TfrlDANFeRL> (*)();

    const TNFe* NFe = nullptr;
    TZxNFeDANFeRL* Componente = nullptr;
    // Pixels taken off every left-aligned value label: 10 in a PDF.
    int ReducaoPDF = 0;

    int LinhasInfAd = 10;
    int CaracteresInfAd = 81;
    int CaracteresContinuacao = 129;
    void ConfiguraLimites(TdfeTipoImpressao orientacao);

    // Builds the report for the NF-e and the component set above.
    virtual void Prepara() = 0;
    report::Report& Relatorio() { return relatorio_; }

    static void ImprimeLote(Fabrica fabrica, TZxNFeDANFeRL& componente,
                            const std::vector<const TNFe*>& notas);
    static void GravaPDF(Fabrica fabrica, TZxNFeDANFeRL& componente, const TNFe& nfe,
                         const QString& arquivo);

    // Appends the lines of a text wrapped at `largura` characters; ";" ends a line and stays.
    static void QuebraTexto(QString texto, int largura, QStringList& linhas);

protected:
    report::Report relatorio_;
};

struct TOrigemImpressao;
const TOrigemImpressao& OrigemNFe();

// Shows a job on screen or sends it to the component's printer.
void ImprimeJob(const report::Job& job, const TZxNFeDANFeRL& componente, const QString& titulo);

}  // namespace zx::fiscal
