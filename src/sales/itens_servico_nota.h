#pragma once
// The invoice's service lines: the grid's entry column by the company's code switches, each
// cell's typed text (code, barcode, serial, reference, description, unit, quantity, value,
// discount), the line total cut or rounded by the company's choice, the price limits and the
// discount ceiling, the line limit, and the header's service, ISS and tax-burden totals kept
// after every post and deletion of a line.

#include <QObject>
#include <QString>

#include <map>

namespace zx::db {
class Value;
}

namespace zx {

class NotaFiscalVenda;
class Tfrmmov_nota_fiscal_venda;

class ItensServicoNota : public QObject {
    Q_OBJECT

public:
    // `janela` may be null (the lines without a window: no grid, no lookups).
    ItensServicoNota(QObject* dono, NotaFiscalVenda& nf, Tfrmmov_nota_fiscal_venda* janela);

    // The field the grid's entry column edits, as the company's switches choose it.
    static const char* campo_entrada();

    // Text typed into each cell of the line.
    void servicoSetText(const QString& texto);
    void codigoBarraSetText(const QString& texto);
    void referenciaSetText(const QString& texto);
    void descricaoSetText(const QString& texto);
    void unidadeSetText(const QString& texto);
    void quantidadeSetText(const QString& texto);
    void valorSetText(const QString& texto);
    void percentualDescontoSetText(const QString& texto);

    // The lookup of the entry column (F4 or its button), while the invoice is being edited.
    void dbnota_venda_servicoEditButtonClick();
    // TOTAL of the line being typed, from quantity, value and discount.
    void calcula_total_item_servico();

private:
    using Linha = std::map<QString, db::Value>;
    void instalaCampos();
    void novaLinha();
    void antesGravar();
    void aposGravar();
    void somaCabecalho();
    bool teclaGrade(int tecla, int coluna, bool semModificador);
    void colocaServico(const Linha& origem, int codigo, bool total);
    void limpaLinha(bool referencia);
    void porCodigo(const QString& texto, const QString& codigo_barra, bool trocaCodigoBarra);
    // The net value passes the service's minimum and maximum, or the user accepts it.
    bool aceitaLimites(const Linha& servico, double liquido);
    double descontoLinha();
    double cortaOuArredonda(double valor) const;

    NotaFiscalVenda& nf_;
    Tfrmmov_nota_fiscal_venda* janela_;
};

// Installs the service lines on the invoice window, with the parts of the window built beside
// them: the events list of the authorisation tab and the turns of the header's two labels.
void liga_itens_servico_nota(Tfrmmov_nota_fiscal_venda& janela);

}  // namespace zx
