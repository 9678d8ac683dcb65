#pragma once
// The product-label layouts drawn by the report engine itself, each tied to one label-model
// description: shelf labels on an A4 sheet, price labels on a label roll, the 9 x 3 sheets.

#include "platform/report/report.h"

#include <QString>

#include <memory>
#include <vector>

namespace zx::report {
class MemoryRowSource;
}

namespace zx::printing {

// One physical label as the layouts read it (texts already cut to the print list's widths).
struct EtiquetaLayout {
    int produto = 0;
    QString descricao;
    QString localizacao;
    QString codigo_barra;
    double preco = 0.0;
};

enum class LayoutEtiquetas {
    Nenhum,
    Rl,                 // shelf labels on A4, three a row
    Preco2Colunas,      // price labels with barcode, two a row
    TresColunas,        // barcode, code and description, price; three a row
    A4_9x3,             // A4 sheet of 9 rows of 3, bordered stock
    A4_9x3_sem_bordas,  // the same on borderless stock
};

// The layout "Imprimir" prints for the model, as its description is written; Nenhum: the
// report library's road.
LayoutEtiquetas layout_impressao_etiquetas(const QString& modelo);
// The layout "Gerar" writes; Nenhum: nothing is produced.
LayoutEtiquetas layout_geracao_etiquetas(const QString& modelo);
// The shelf-label model's labels carry no barcode, whichever layout draws them.
bool etiqueta_leva_codigo_barra(const QString& modelo);

// A text that is a valid EAN-13 is drawn as one; any other as Code 128 of the same text.
report::BarcodeKind tipo_barras_etiqueta(const QString& texto);

// A layout filled with its labels, ready to be printed, previewed or saved.
class EtiquetasProdutoLayout {
public:
    EtiquetasProdutoLayout(LayoutEtiquetas layout, std::vector<EtiquetaLayout> etiquetas);
    ~EtiquetasProdutoLayout();
    EtiquetasProdutoLayout(const EtiquetasProdutoLayout&) = delete;
    EtiquetasProdutoLayout& operator=(const EtiquetasProdutoLayout&) = delete;

    report::Report& relatorio() { return *relatorio_; }
    report::Job job();
    // Labels side by side in a row of the layout.
    int colunas() const { return colunas_; }

private:
    std::vector<EtiquetaLayout> etiquetas_;
    std::unique_ptr<report::MemoryRowSource> linhas_;
    std::unique_ptr<report::Report> relatorio_;
    int colunas_ = 1;
};

}  // namespace zx::printing
