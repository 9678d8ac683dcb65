#pragma once
// "Recebimento de Mercadorias": the goods a carrier receives from its shippers, one receipt of
// MOV_RECEBIMENTO_MERCADORIA at a time with the shippers' NF-e (already entered as purchase
// invoices) and one row per volume label read. Numbered from the table's generator inside the
// save; closed ("Lançado") by "Gravar" once every volume of every NF-e has been read, and then
// handed to the CT-e window, which issues one CT-e per NF-e.

#include "forms/janela_movimento.h"

#include <memory>
#include <vector>

class QPushButton;

namespace zx::forms {
class CodigosCabecalho;
struct MembroCodigo;
}  // namespace zx::forms

namespace zx::transporte {

class Tfrmmov_recebimento_mercadoria : public forms::JanelaMovimento {
public:
    explicit Tfrmmov_recebimento_mercadoria(QWidget* pai = nullptr);
    ~Tfrmmov_recebimento_mercadoria() override;

    // Fills the current NF-e row from the purchase invoice with access key `chave` (when given)
    // or internal number `numero`; false, with its message, when refused.
    bool IncluiNotaRecebimento(int numero, const QString& chave);
    void LimpaNotaRecebimento();
    // The stored receipt holding that access key (0: none).
    int NotaJaEmRecebimento(const QString& chave);
    bool NotaRepetidaNoRecebimento(int compra, int seq);
    // The closing check: stops the save (abort) with its message, or lets the receipt close.
    void VerificaFechamento();
    // The company settings a CT-e generation needs; false after listing the missing ones.
    bool VerificaParametrosCTe();

    void btnexcluirClick();
    void btngerar_cteClick();
    // The DANFEs of the sales NF-e the received goods were bought for, to the printer.
    void btnimprimirClick();
    void btnconsultar_pedidosClick();
    void vernota1Click();
    void sbconsultaClick();

    bool GravarPeloBotao = false;

protected:
    void novoRegistro() override;
    void valida() override;
    void antesGravar() override;
    void aposGravar() override;
    void gravacaoRecusada() override;
    bool descartaLinhaAoGravar(std::size_t detalhe) const override;
    QWidget* primeiroCampo() const override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    static forms::DeclaracaoJanelaMovimento declara(Tfrmmov_recebimento_mercadoria* janela);
    void montaTela();
    void ligaLinhas();
    void chaveDigitada(const QString& texto);
    void fornecedorDigitado(db::Field& f, const QString& texto);
    void numeroNotaDigitado(db::Field& f, const QString& texto);
    void etiquetaLida(db::Field& f, const QString& texto);
    void marcaGravacao();
    // Every fifth label: the receipt as it stands is written.
    void gravaEtiquetas();
    void mostraNumero();
    // The purchase window on invoice `compra`, modally; its result.
    int abreNotaCompra(int compra);
    void atualizaBotoes();
    // Grid `g`'s cell `coluna` entered: past column `apos` of a row read, the row is posted and
    // a new one starts at the entry column.
    int proximaLinha(std::size_t g, int coluna, int apos);
    // Refuses what was read into grid `g`'s entry cell (abort), which stays current.
    [[noreturn]] void recusa(std::size_t g);

    std::vector<forms::MembroCodigo> pessoas_;
    forms::CodigosCabecalho* codigos_ = nullptr;
    QPushButton* btnexcluir_ = nullptr;
    QPushButton* btngerar_cte_ = nullptr;
    QPushButton* btnconsultar_pedidos_ = nullptr;
    // The closing passed in this save: the status before it, put back when the save stores nothing.
    bool fechando_ = false;
    bool celulaRecusada_ = false;  // a cell refused what was read, until the grid settles
    QString statusAnterior_;
};

std::unique_ptr<QDialog> cria_tela_recebimento_mercadoria(QWidget* pai);
void registra_tela_recebimento_mercadoria();

}  // namespace zx::transporte
