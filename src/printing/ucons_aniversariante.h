#pragma once
// The birthdays lookup and the query its filters build.

#include <QString>

#include <memory>
#include <string>

class QDialog;
class QWidget;

namespace zx::printing {

struct FiltroAniversariante {
    int mes = 0;  // 1 to 12; 0: any
    int dia_inicial = 0, dia_final = 0;
    int cidade = 0;
    QString estado;
};

// The customers' query: the chosen values go in as :MES, :DIA_INICIAL, :DIA_FINAL, :CIDADE, :ESTADO.
std::string monta_filtro_aniversariante(const FiltroAniversariante& filtro);

std::unique_ptr<QDialog> cria_cons_aniversariante(QWidget* pai);

}  // namespace zx::printing
