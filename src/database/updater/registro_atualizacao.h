#pragma once
// What an update run executes: the dated steps of the main database, the customer-specific
// steps, the steps of the cash-register database, and the installers that recreate every
// trigger and stored procedure. Later parts of the program fill these lists at start-up.

#include <QString>

#include <functional>
#include <vector>

namespace zx {

class MotorAtualizacao;

// A step runs when the stored version is (ano, mes) or earlier. Steps of one month run in the
// order of `ordem` (the 2017-07 group has 39 of them behind one gate).
struct PassoAtualizacao {
    int ano = 0;
    int mes = 0;
    int ordem = 0;
    QString nome;
    std::function<void(MotorAtualizacao&)> executa;
};

struct InstaladorObjeto {
    int ordem = 0;
    QString nome;
    std::function<void(MotorAtualizacao&)> executa;
};

class RegistroAtualizacao {
public:
    void registra_passo(PassoAtualizacao passo);
    void registra_passo_especifico(PassoAtualizacao passo);
    void registra_passo_frente_caixa(PassoAtualizacao passo);
    void registra_instalador_trigger(InstaladorObjeto instalador);
    void registra_instalador_procedure(InstaladorObjeto instalador);

    // In running order: by year, month, then `ordem`.
    std::vector<PassoAtualizacao> passos() const { return ordena(passos_); }
    std::vector<PassoAtualizacao> passos_especificos() const { return ordena(especificos_); }
    std::vector<PassoAtualizacao> passos_frente_caixa() const { return ordena(frente_caixa_); }
    std::vector<InstaladorObjeto> instaladores_trigger() const { return ordena(triggers_); }
    std::vector<InstaladorObjeto> instaladores_procedure() const { return ordena(procedures_); }

private:
    static std::vector<PassoAtualizacao> ordena(std::vector<PassoAtualizacao> v);
    static std::vector<InstaladorObjeto> ordena(std::vector<InstaladorObjeto> v);

    std::vector<PassoAtualizacao> passos_;
    std::vector<PassoAtualizacao> especificos_;
    std::vector<PassoAtualizacao> frente_caixa_;
    std::vector<InstaladorObjeto> triggers_;
    std::vector<InstaladorObjeto> procedures_;
};

// The program's lists.
RegistroAtualizacao& registro_atualizacao();

}  // namespace zx
