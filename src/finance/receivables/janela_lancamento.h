#pragma once
// A document kept outside any sale or purchase whose titles a payment condition writes after
// each save (a revenue, an expense): a header of codes and their names, the number's lookup
// (button or F4), "Excluir", the look-up keys of the family, and hooks inside the apply of the
// header, where the old titles (or the lines a document posts) go in the save's own transaction.

#include "forms/janela_movimento.h"

#include <vector>

namespace zx::forms {
class CodigosCabecalho;
struct MembroCodigo;
}  // namespace zx::forms
namespace zx::db {
class DeltaRecord;
enum class UpdateKind;
}  // namespace zx::db

namespace zx {

class JanelaLancamento : public forms::JanelaMovimento {
public:
    JanelaLancamento(forms::DeclaracaoJanelaMovimento declaracao, QWidget* pai);
    ~JanelaLancamento() override;

    virtual void btnexcluirClick() = 0;
    // The lookup of stored documents ("frm" screen `telaConsulta_`) seeded with the number shown;
    // the one chosen is shown, or a new document when it is gone meanwhile.
    void consultaNumero();

protected:
    struct Montagem {
        std::vector<const char*> exibicoes;  // name boxes: read only, out of the focus chain
        QString botaoConsulta;               // the number's lookup button
        QString telaConsulta;
        const std::vector<forms::MembroCodigo>* referencias = nullptr;
    };
    // Once the header's fields exist.
    void montaLancamento(const Montagem& m);
    // Inside the apply of the stored header being changed, in the save's transaction.
    virtual void alteraCabecalho() {}
    // Inside the apply of the header row (inserted, changed or deleted; a new one already under
    // the number it is stored with), in the save's transaction.
    virtual void aplicaCabecalho(db::DeltaRecord& /*delta*/, db::UpdateKind /*tipo*/) {}
    void showEvent(QShowEvent* e) override;

    QPushButton* btnexcluir_ = nullptr;
    forms::CodigosCabecalho* codigos_ = nullptr;

private:
    QString telaConsulta_;
};

// The reference a document's titles carry: its description, or the document number before it,
// cut at 80.
QString historico_documento(const QString& documento, const QString& descricao);

}  // namespace zx
