#pragma once
// A company ready for stock movements: two employees and a person who is not one, the units UN
// (whole quantities) and KG (fractions), stock-controlled products with a barcode, a reference,
// a grade row and a composition, the reasons "ENTRADA AJUSTE" (4, Entrada), "SAIDA PERDA"
// (5, Saída) and an inactive one (6), and the movement screens registered.

#include "support/janela_teste.h"

#include <QString>

#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace zx::estoque {
class Tfrmmov_movimentacao_estoque;
}

namespace zx::test {

class MovimentacaoEstoqueTest : public JanelaTest {
public:
    static constexpr int kFuncionario = 40;
    static constexpr int kNaoFuncionario = 41;
    static constexpr int kOutroFuncionario = 42;
    static constexpr int kParafuso = 31;  // UN, stock 10, barcode 0000000000123, reference PAR-31
    static constexpr int kArame = 32;     // KG, stock 5
    static constexpr int kCamisa =
        33;  // UN, grade row 7891000000017 (CAM-1, M, AZUL) holding 4 of its 4
    static constexpr int kKit = 34;  // UN, no stock of its own: half a PARAFUSO per kit
    static constexpr int kEntrada = 4;
    static constexpr int kSaida = 5;
    static constexpr int kInativo = 6;

protected:
    void SetUp() override;
    void TearDown() override;
    // Changes company columns ("COLUNA = valor, ...") and reloads the login state.
    void empresa(const std::string& atribuicoes);
    // The window as the menu opens it (numero_documento 0), or on a stored movement, shown.
    std::unique_ptr<estoque::Tfrmmov_movimentacao_estoque> abre(int numero = 0);
    // A stored movement with lines {produto, quantidade, motivo}, written as another workstation
    // would (the triggers move the stock).
    void guarda(int numero, const std::vector<std::tuple<int, double, int>>& linhas);
    double estoque(int produto);
    double estoqueGrade(const QString& codigo);
    // The product's stock is its opening stock plus every stored line moving it (entries less
    // exits, components by their share).
    void confereSaldo(int produto);

private:
    std::map<int, double> inicial_;
};

}  // namespace zx::test
