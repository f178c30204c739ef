/* A library with pam_start but no pam_authenticate: a damaged PAM. */
int pam_start(void) { return 0; }
