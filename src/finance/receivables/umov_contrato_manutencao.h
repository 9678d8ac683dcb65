#pragma once
// "Lançamento dos Contratos de Manutenção": one billing run over every customer under a
// maintenance contract. "Filtrar" builds one title per customer; "Gravar" stores the run, its
// titles (numbered as the run) and the readjusted monthly values in one transaction, then
// prints and e-mails the charges. A stored run is only printed, e-mailed or deleted with its
// titles (their payments reversed first, in the same transaction).

#include "forms/janela_movimento.h"

#include <memory>

namespace zx::db {
class ClientDataSet;
}

namespace zx::report {
class Report;
}

namespace zx::receber {

class Tfrmmov_contrato_manutencao : public forms::JanelaMovimento {
public:
    explicit Tfrmmov_contrato_manutencao(QWidget* pai = nullptr);
    ~Tfrmmov_contrato_manutencao() override;

    db::ClientDataSet& titulos();

    void btnfiltrarClick();
    void btnimprimirClick();
    void btnemailClick();
    void btnexcluirClick();
    // The current title's mark for printing, on and off.
    void selecionaTitulo();
    // F6 and F7 over the whole list, after their questions.
    void marcaTodos(bool marca);

protected:
    void novoRegistro() override;
    void valida() override;
    void podeAlterar() override;
    void aposGravar() override;
    void antesLimpar() override;
    void showEvent(QShowEvent* e) override;

private:
    struct Dados;
    static forms::DeclaracaoJanelaMovimento declara();
    void montaTela();
    void ligaCampos();
    void abreTitulos(int numero);
    bool gravado() const;
    // Steps shared by "Imprimir" and "E-mail": false (after its message) when nothing can go.
    bool confereRun();
    // The chosen titles with a balance, handed to the print options with that destination.
    void entregaImpressao(int destino, bool decimo_terceiro);
    void imprimeListaClientes();
    bool gateCheques();

    std::unique_ptr<Dados> d_;
};

// The customer list of a run: two lines per title, in the list's order.
std::unique_ptr<report::Report> monta_lista_clientes_contrato(db::ClientDataSet& titulos, int numero);

void registra_tela_contrato_manutencao();

}  // namespace zx::receber
