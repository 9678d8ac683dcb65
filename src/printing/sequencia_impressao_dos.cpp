#include "printing/sequencia_impressao_dos.h"

namespace zx::printing {

struct DocumentoDos::Estado {
    int linhas = 0;
};

std::optional<ModeloDos> carrega_modelo_dos(const QString&) {
    return std::nullopt;
}

DocumentoDos::DocumentoDos(const ModeloDos&, const QString&) : estado_(new Estado) {}
DocumentoDos::~DocumentoDos() {
    delete estado_;
}
void DocumentoDos::iniciaPagina() {}
void DocumentoDos::valor(int, const QString&) {}
void DocumentoDos::imprimePagina(const std::vector<int>&) {}
void DocumentoDos::terminaDocumento() {}
void DocumentoDos::conclui() {}
int DocumentoDos::linhasPagina() const {
    return estado_->linhas;
}

}  // namespace zx::printing
