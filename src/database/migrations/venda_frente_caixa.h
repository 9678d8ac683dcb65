#pragma once
// A till sale that survives a power cut: the till's table of the sale in flight (with the
// columns its dialogs read that older till databases lack) and the server's table of the till
// keys a transfer carried under numbers of its own.

namespace zx {

class MotorAtualizacao;
class RegistroAtualizacao;

// Creates, on each database that lacks them, the tables and columns the base schema gives.
void completa_venda_frente_caixa(MotorAtualizacao& m);
void completa_transferencia_frente_caixa(MotorAtualizacao& m);

void registra_passos_venda_frente_caixa(RegistroAtualizacao& registro);

}  // namespace zx
